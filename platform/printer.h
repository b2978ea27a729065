// The standard printer device. VESTRAL_PRINTER names a file that printed
// output is appended to; without it the output goes to the spooler `lp`
// when it is on PATH; with neither the printer is not ready.
#pragma once
#include <cstddef>

// Status byte of the first printer port: 0x80 not busy, 0x20 out of paper,
// 0x10 selected, 0x08 I/O error, 0x01 time-out. Ready = 0x90.
constexpr unsigned char PL_PRINTER_READY = 0x90;
constexpr unsigned char PL_PRINTER_NOT_READY = 0x08 | 0x20;
unsigned char pl_printer_status();
// Sends bytes to the printer; 1 on success.
int pl_printer_write(const char *bytes, std::size_t n);
// Ends a print job: shows the screen as it stands and hands the spooled job
// to `lp`, waiting for it to end. 1 on success; 0 also when lp has not
// ended within PL_SPOOLER_LIMIT_MS (it is then killed).
int pl_printer_end_job();
constexpr unsigned PL_SPOOLER_LIMIT_MS = 30000;
// For tests: another limit for the spooler.
void pl_printer_set_spooler_limit(unsigned ms);
