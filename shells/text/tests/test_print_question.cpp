// The text programs' own question when the printer fails.
#include <filesystem>

#include "cm_print.h"
#include "printer_file.h"
#include "shell_fixture.h"

namespace {

using PrinterQuestion = ShellTest;

TEST_F(PrinterQuestion, TheTextProgramsAskOnTheScreenAtOnceWhenThePaperIsOut) {
    // A missing printer reports "out of paper": the question comes without
    // the one-second waits for a busy printer.
    const std::string missing = (dir / "missing" / "printer.out").string();
    PrinterFile printer(missing);
    put_file("trace.!!!", "Linia 001\nLinia 002\nLinia 003\n");
    bool asked = false;
    uint64_t asked_at = 0;
    steps::then([&] {
        asked = screen_has("Drukarka nie jest gotowa do pracy lub wystąpił błąd wydruku"_mz) &&
                screen_has("Czy chcesz kontynuować wydruk ?"_mz);
        asked_at = steps::clock_now;
        pl_input_key(pl_key::RIGHT);
    });
    steps::key(pl_key::ENTER);  // " NIE "
    EXPECT_EQ(1, cm_print_report("trace.!!!", CM_PRINT_LINE, &g_ts_print_dialogs));
    EXPECT_TRUE(asked);
    EXPECT_LT(asked_at, 1000u);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(screen_has("Drukarka nie jest gotowa"));
}

}  // namespace
