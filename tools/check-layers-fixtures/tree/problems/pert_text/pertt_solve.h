/*
 * Declares pertt_solve for the files that include this header.
 */
#pragma once
int pertt_solve();
