// The state every family shares: one program's constants of either family.
#include <gtest/gtest.h>

#include "cm_state.h"

namespace {

// Each family is built through its own factory. Fields its initializer leaves out must read zero:
// no report kinds for the graphic program, and no arrow heads with CM_KIND_NONE for the text one.
TEST(ProgramConstants, EachFamilysFieldsLandWhereItsShellReadsThemAndTheOthersStayZero) {
    const ProgramConfig text = ProgramConfig::text({
        .trace_name = "trace.!!!",
        .trace1_name = "trace1.!!!",
        .help_file = "tekst.hlp",
        .task_ext = ".Z60",
        .title = "PROGRAMOWANIE KWADRATOWE",
        .report_kinds = 2,
        .task_file_max = 4096,
    });
    const ProgramConfig graphic = ProgramConfig::graphic({
        .trace_name = "trace.!!!",
        .trace1_name = "trace1.!!!",
        .help_file = "sieci.hlp",
        .task_ext = ".Z70",
        .title = "METODA",
        .arrow_heads = 1,
        .program_kind = CM_KIND_CPM,
        .task_file_max = 8192,
    });
    struct Case {
        // Case holds a reference, so the table must not outlive text and graphic; all three live
        // in this one scope.
        const ProgramConfig &c;
        const char *help, *ext, *title;
        int report_kinds, arrow_heads;
        CmProgramKind program_kind;
        unsigned long long file_max;
    } const cases[] = {
        {text, "tekst.hlp", ".Z60", "PROGRAMOWANIE KWADRATOWE", 2, 0, CM_KIND_NONE, 4096},
        {graphic, "sieci.hlp", ".Z70", "METODA", 0, 1, CM_KIND_CPM, 8192},
    };
    for (const Case &k : cases) {
        // The extension is streamed onto each failure to tell the two families apart, since their
        // trace names are the same.
        EXPECT_STREQ("trace.!!!", k.c.trace_name) << k.ext;
        EXPECT_STREQ("trace1.!!!", k.c.trace1_name) << k.ext;
        EXPECT_STREQ(k.help, k.c.help_file);
        EXPECT_STREQ(k.ext, k.c.task_ext);
        EXPECT_STREQ(k.title, k.c.title);
        EXPECT_EQ(k.report_kinds, k.c.report_kinds) << k.ext;
        EXPECT_EQ(k.arrow_heads, k.c.arrow_heads) << k.ext;
        EXPECT_EQ(k.program_kind, k.c.program_kind) << k.ext;
        EXPECT_EQ(k.file_max, k.c.task_file_max) << k.ext;
    }
}

}  // namespace
