// The heading every report of the package starts with: the date with the
// task's name at the right, the hour, the package's name spaced out, the
// program's title lines and which report it is (full or short). The
// programs lay it out a little differently (where the name ends, how far
// the package's name is indented, whether the titles are centred); those
// differences are the fields of CmReportHeading, so that each report
// keeps its bytes.
#pragma once
#include <cstdio>
#include <ctime>

#include "mazovia.h"

constexpr int CM_REPORT_TITLES = 3;  // title lines under the package's name, at most

struct CmReportHeading {
    const char *task_name = "";
    int name_width = 67;     // the task's name is right-aligned in this many columns after the date
    int package_indent = 7;  // blanks before "V E S T R A L"
    int centre = 38;         // the report kind's middle column: a text of n bytes ends in column n / 2 + centre
    bool centre_titles = false;  // centre the titles as the report kind; else write them as they stand
    bool full = false;           // "ZESTAWIENIE PEŁNE" or "ZESTAWIENIE SKRÓCONE"
    // The program's title lines (Mazovia bytes, no line ends) up to the
    // first null.
    const char *titles[CM_REPORT_TITLES] = {};
};

// Title lines of the methods that have a text and a graphic program: both
// versions head their reports alike.
constexpr const char *CM_TITLE_PROJECTS = "                          ZARZĄDZANIE PROJEKTAMI"_mz;
constexpr const char *CM_TITLE_CPM = "                        Metoda ścieżki krytycznej"_mz;
constexpr const char *CM_TITLE_TIME_ANALYSIS = "                             Analiza czasowa";
constexpr const char *CM_TITLE_COST_ANALYSIS = "                             Analiza kosztowa";
constexpr const char *CM_TITLE_PERT = "                               Metoda PERT";
constexpr const char *CM_TITLE_PROBABILITY =
    "    Wyznaczanie prawdopodobieństwa realizacji projektu w zadanym czasie"_mz;
constexpr const char *CM_TITLE_DEADLINE = "    Wyznaczanie czasu realizacji projektu z zadanym prawdopodobieństwem"_mz;
constexpr const char *CM_TITLE_NETWORKS = "                          PROGRAMOWANIE SIECIOWE";
constexpr const char *CM_TITLE_DYNAMIC = "                         PROGRAMOWANIE DYNAMICZNE";

// Writes the heading at `now` into f (nothing when f is null). Every title
// line ends its line, the last one and the report kind with two empty
// lines after them.
void cm_report_heading(std::FILE *f, const std::tm &now, const CmReportHeading &heading);

// A report's rule: `left`, n box-drawing lines "─" (Mazovia) and `right`
// (line ends included) into f; nothing when f is null.
void cm_report_rule(std::FILE *f, const char *left, int n, const char *right);

// The local time of the platform's clock (in a headless run, the emulated
// clock's), as most reports date themselves.
std::tm cm_local_time();
