// The graphic kit's dialogues in a built program, driven headless as a
// student would drive them, with the mouse and without it.
//
// Where things stand (worked out from the kit's layout rules, 8 x 16
// cells on 640 x 480): the demonstration's menu has 9 items, its widest
// 32 characters, so its rows are 34 cells wide from x 184, item i (0-based)
// from y 113 + (9 - i) * 16; the keypad's panel lies at (495, 0), its keys
// 24 pixels across at x 503, 535, 567, 599 and y 72, 40, 8.
#include <gtest/gtest.h>


#include "harness.h"

namespace {

constexpr const char *MENU_ITEM_1 = "gclick 300 262\n";  // " 1. Liczba z klawiatury ekranowej"

// A value of the screen file's state section (the first line with the key).
std::string state_value(const ScreenFile &s, const std::string &key) {
    for (const std::string &line : s.state)
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    return "";
}

// The strings a screen file lists as "x,y:text".
std::vector<std::string> strings(const ScreenFile &s) {
    std::vector<std::string> out;
    for (const GraphicString &e : s.graphics.strings)
        out.push_back(std::to_string(e.x) + "," + std::to_string(e.y) + ":" + e.text);
    return out;
}
bool shows(const ScreenFile &s, const std::string &entry) {
    for (const std::string &e : strings(s))
        if (e == entry) return true;
    return false;
}
std::string frame(const ScreenFile &s) { return s.graphics.frame; }
std::string listing(const ScreenFile &s) {
    std::string out;
    for (const std::string &e : strings(s)) out += e + "\n";
    return out;
}

TEST(GkitDemo, StartsWithTheMenuAndEndsCleanly) {
    RunResult r = run_program("gkitdemo", "snap menu\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile menu = r.snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_EQ("18", std::to_string(menu.graphics.mode));
    EXPECT_TRUE(shows(menu, "16,464:F1-pomoc")) << listing(menu);
    EXPECT_TRUE(shows(menu, "184,257: 1. Liczba z klawiatury ekranowej ")) << listing(menu);
    EXPECT_TRUE(shows(menu, "184,129: 0. Koniec                        ")) << listing(menu);
    // The title centred a row above item 0: x = (640 - 15 * 8) / 2.
    EXPECT_TRUE(shows(menu, "260,273: Próba zestawu ")) << listing(menu);
    // Back in the text mode at the end, the log closed and empty.
    EXPECT_EQ("3", std::to_string(r.screen.graphics.mode));
    EXPECT_EQ("", r.file("error"));
}

TEST(GkitDemo, TheMouseCursorNeverEntersTheFrame) {
    // The same screen with and without a mouse: the driver's arrow is drawn
    // over the frame, never into it.
    RunResult with = run_program("gkitdemo", "gmove 300 250\nsnap menu\nEsc\n");
    RunOptions no_mouse;
    no_mouse.env["VESTRAL_NOMOUSE"] = "1";
    RunResult without = run_program("gkitdemo", "snap menu\nEsc\n", no_mouse);
    ASSERT_EQ(0, with.exit_code) << with.err;
    ASSERT_EQ(0, without.exit_code) << without.err;
    EXPECT_FALSE(frame(with.snap("menu")).empty());
    EXPECT_EQ(frame(with.snap("menu")), frame(without.snap("menu")));
}

TEST(GkitDemo, KeypadClicksTypeANumberAndADoubleClickEntersIt) {
    // '4', '7', the keypad's Backspace, '2': "42".
    const std::string script = std::string(MENU_ITEM_1) +
                               "snap prompt\ngclick 611 84\ngclick 579 52\ngclick 611 20\ngclick 547 84\n"
                               "snap typed\ngdclick 300 300\nsnap done\nEsc\n";
    RunResult r = run_program("gkitdemo", script);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile prompt = r.snap("prompt");
    // The box keeps left of the keypad: (23 + 6) * 8 wide, centred in
    // 0 ... 495; the field two cells after "(1-99)".
    EXPECT_TRUE(shows(prompt, "155,16:Podaj liczbę (1-99)")) << listing(prompt);
    EXPECT_TRUE(shows(prompt, "315,16:10")) << listing(prompt);
    EXPECT_TRUE(shows(prompt, "514,81:1")) << listing(prompt);  // the top-left key's character
    ScreenFile typed = r.snap("typed");
    EXPECT_TRUE(shows(typed, "315,16:4") && shows(typed, "323,16:2"))
        << listing(typed);
    ScreenFile done = r.snap("done");
    EXPECT_TRUE(shows(done, "8,432: Wpisano liczbę 42 ")) << listing(done);
    EXPECT_FALSE(shows(done, "514,81:1"));  // the keypad is gone
}

TEST(GkitDemo, WithoutAMouseNumbersComeFromTheKeyboardAndThePromptUsesTheWholeWidth) {
    RunOptions o;
    o.env["VESTRAL_NOMOUSE"] = "1";
    RunResult r = run_program("gkitdemo", "Enter\nsnap prompt\ntext 0\nEnter\ntext 7\nEnter\nsnap done\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile prompt = r.snap("prompt");
    EXPECT_TRUE(shows(prompt, "228,16:Podaj liczbę (1-99)")) << listing(prompt);
    EXPECT_FALSE(shows(prompt, "514,81:1"));
    // 0 is out of range: a beep, then 7.
    ScreenFile done = r.snap("done");
    EXPECT_TRUE(shows(done, "8,432: Wpisano liczbę 7 ")) << listing(done);
    EXPECT_EQ("1", state_value(done, "beeps "));
    EXPECT_EQ("298 60", state_value(done, "beep "));
}

TEST(GkitDemo, ARealNumberTakesOneDot) {
    RunResult r = run_program("gkitdemo", "Down\nEnter\ntext ..5\nEnter\nsnap done\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(shows(r.snap("done"), "8,432: Wartość 0.50 ")) << listing(r.snap("done"));
}

TEST(GkitDemo, TheErrorBoxBeepsAndWaits) {
    RunResult r = run_program("gkitdemo", "text 3\nEnter\nsnap shown\ngclick 10 10\nsnap closed\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile shown = r.snap("shown");
    // (39 + 6) * 8 = 360 wide, centred: from x 140, the text 3 cells in.
    EXPECT_TRUE(shows(shown, "164,16:Zadanie nie zostało jeszcze wprowadzone")) << listing(shown);
    EXPECT_EQ("1", state_value(shown, "beeps "));
    ScreenFile closed = r.snap("closed");
    EXPECT_FALSE(shows(closed, "164,16:Zadanie nie zostało jeszcze wprowadzone"));
    EXPECT_TRUE(shows(closed, "8,432: Komunikat zamknięty ")) << listing(closed);
}

TEST(GkitDemo, TheQuestionAnswersByKeyOrClick) {
    struct Case {
        const char *answer;
        const char *shown;
    } cases[] = {
        {"Enter\n", " Odpowiedź: TAK "},
        {"text n\n", " Odpowiedź: NIE "},
        {"grclick 100 300\n", " Odpowiedź: Esc "},
        // "Czy zapisać zadanie ?" is 21 long: box (21 + 17) * 8 = 304 from
        // x 168; " TAK " from 168 + 25 * 8 - 1 = 367, " NIE " from 407 to
        // 446, on y 16 to 31.
        {"gclick 420 20\n", " Odpowiedź: NIE "},
        {"gclick 406 20\n", " Odpowiedź: TAK "},
        {"gclick 450 20\nEnter\n", " Odpowiedź: TAK "},  // beside the buttons: a beep, then Enter
    };
    for (const Case &c : cases) {
        RunResult r = run_program("gkitdemo", std::string("text 4\nEnter\nsnap asked\n") + c.answer + "snap done\nEsc\n");
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_TRUE(shows(r.snap("asked"), "192,16:Czy zapisać zadanie ?")) << listing(r.snap("asked"));
        EXPECT_TRUE(shows(r.snap("done"), std::string("8,432:") + c.shown)) << c.answer << listing(r.snap("done"));
    }
}

TEST(GkitDemo, HelpComesOnF1AndOnTheHelpBoxAndLeavesTheScreenAsItWas) {
    RunResult r = run_program("gkitdemo", "snap menu\nF1\nsnap help\nEsc\nsnap back\ngclick 40 470\nsnap clicked\n"
                                          "gclick 300 300\nsnap back2\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile help = r.snap("help");
    EXPECT_TRUE(shows(help, "16,416:MENU GŁÓWNE - FUNKCJE PROGRAMU")) << listing(help);
    EXPECT_NE(frame(r.snap("menu")), frame(help));
    EXPECT_EQ(frame(r.snap("menu")), frame(r.snap("back")));
    EXPECT_EQ(frame(help), frame(r.snap("clicked")));
    EXPECT_EQ(frame(r.snap("menu")), frame(r.snap("back2")));
}

TEST(GkitDemo, ThePickerChoosesAFileByClickOrKeys) {
    RunOptions o;
    o.files = {{"A.Z80", "1\n"}, {"B.Z80", "2\n"}, {"C.Z80", "3\n"}, {"D.Z71", "4\n"}};
    // Three files: one row in a box 44 cells wide from x 144; entry c at
    // x 168 + (c - 1) * 104, y 400.
    RunResult r = run_program("gkitdemo", "text 7\nEnter\nsnap table\ngclick 380 405\nsnap chosen\n"
                                          "Enter\nRight\nEnter\nsnap keyed\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile table = r.snap("table");
    EXPECT_TRUE(shows(table, "168,400:A.Z80") && shows(table, "272,400:B.Z80") && shows(table, "376,400:C.Z80"))
        << listing(table);
    EXPECT_TRUE(shows(r.snap("chosen"), "8,432: Wybrano plik C.Z80 ")) << listing(r.snap("chosen"));
    EXPECT_TRUE(shows(r.snap("keyed"), "8,432: Wybrano plik B.Z80 ")) << listing(r.snap("keyed"));
}

TEST(GkitDemo, ThePickerSaysWhenThereIsNoFile) {
    RunResult r = run_program("gkitdemo", "text 7\nEnter\nsnap none\nEnter\nsnap after\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(shows(r.snap("none"), "240,16:Brak plików z danymi")) << listing(r.snap("none"));
    EXPECT_TRUE(shows(r.snap("after"), "8,432: Nie wybrano pliku ")) << listing(r.snap("after"));
}

TEST(GkitDemo, TheNameFieldTakesLettersDigitsAndUnderscores) {
    RunResult r = run_program("gkitdemo", "text 5\nEnter\ntext ab.c_9\nEnter\nsnap done\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(shows(r.snap("done"), "8,432: Nazwa: ABC_9 ")) << listing(r.snap("done"));
}

TEST(GkitDemo, PointingWorksWithTheMouseAndWithTheKeyboardPointer) {
    RunResult mouse = run_program("gkitdemo", "text 6\nEnter\ngclick 100 200\nsnap done\nEsc\n");
    ASSERT_EQ(0, mouse.exit_code) << mouse.err;
    EXPECT_TRUE(shows(mouse.snap("done"), "8,432: Punkt 100 200 ")) << listing(mouse.snap("done"));

    // The keyboard pointer starts at the screen's centre (320, 240): two
    // steps right (6 each), one up (4); its tip is 15 above.
    RunOptions o;
    o.env["VESTRAL_NOMOUSE"] = "1";
    RunResult keys = run_program("gkitdemo", "text 6\nEnter\nRight\nRight\nUp\nsnap pointing\nEnter\nsnap done\n"
                                             "text 6\nEnter\nEsc\nsnap esc\nEsc\n", o);
    ASSERT_EQ(0, keys.exit_code) << keys.err;
    EXPECT_NE(frame(keys.snap("pointing")), frame(keys.snap("done")));
    EXPECT_TRUE(shows(keys.snap("done"), "8,432: Punkt 332 259 ")) << listing(keys.snap("done"));
    EXPECT_TRUE(shows(keys.snap("esc"), "8,432: Punkt: rezygnacja ")) << listing(keys.snap("esc"));
}

}  // namespace
