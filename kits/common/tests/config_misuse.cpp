// Configurations that must not compile. The build compiles this file once
// per case (-DCASE_<name>) and expects every case but CASE_GOOD to fail;
// CASE_GOOD holds both families written correctly, so a failure of the
// others comes from their one wrong line and not from the file around it.
#include "cm_state.h"

#if defined(CASE_GOOD)
constexpr ProgramConfig text = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z60",
    .title = "PROGRAMOWANIE KWADRATOWE",
    .report_kinds = 2,
    .task_file_max = 4096,
});
constexpr ProgramConfig graphic = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z70",
    .title = "METODA",
    .arrow_heads = 1,
    .program_kind = CM_KIND_CPM,
    .task_file_max = 8192,
});
static_assert(text.report_kinds == 2 && text.arrow_heads == 0 && text.program_kind == CM_KIND_NONE);
static_assert(graphic.report_kinds == 0 && graphic.arrow_heads == 1 && graphic.program_kind == CM_KIND_CPM);

#elif defined(CASE_GRAPHIC_FIELD_LEFT_OUT)
constexpr ProgramConfig graphic = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z70",
    .title = "METODA",
    .arrow_heads = 1,
    .task_file_max = 8192,
});

#elif defined(CASE_TEXT_FIELD_LEFT_OUT)
constexpr ProgramConfig text = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z60",
    .title = "PROGRAMOWANIE KWADRATOWE",
    .task_file_max = 4096,
});

#elif defined(CASE_FIELDS_OUT_OF_ORDER)
constexpr ProgramConfig graphic = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z70",
    .title = "METODA",
    .program_kind = CM_KIND_CPM,
    .arrow_heads = 1,
    .task_file_max = 8192,
});

#elif defined(CASE_OTHER_FAMILYS_FIELD)
constexpr ProgramConfig graphic = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z70",
    .title = "METODA",
    .report_kinds = 1,
    .arrow_heads = 1,
    .program_kind = CM_KIND_CPM,
    .task_file_max = 8192,
});

#elif defined(CASE_KIND_BY_NUMBER)
// The kind of network goes by its name (CmProgramKind), never a bare number.
constexpr ProgramConfig graphic = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z70",
    .title = "METODA",
    .arrow_heads = 1,
    .program_kind = 5,
    .task_file_max = 8192,
});

#elif defined(CASE_FIELDS_WITHOUT_NAMES)
constexpr ProgramConfig graphic =
    ProgramConfig::graphic({"trace.!!!", "trace1.!!!", "sieci.hlp", ".Z70", "METODA", 1, CM_KIND_CPM, 8192});

#elif defined(CASE_PLAIN_LIST)
// A graphic program's values with the last one left out: seven values, as
// many as a text program's.
ProgramConfig graphic = {"trace.!!!", "trace1.!!!", "sieci.hlp", ".Z70", "METODA", 1, CM_KIND_CPM};

#else
#error no case chosen
#endif
