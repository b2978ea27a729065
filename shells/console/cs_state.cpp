/*
 * Holds the console shell's shared task state: the mode flags, the two report streams, the task's
 * name, extension, file mask, size limit, file names, open stream and the table of scanned files.
 * cs_new_task_name builds the default file name from g_task_ext, so cs_set_task_kind must run
 * before it.
 */
#include <cstdio>
#include <cstring>

#include "consoleshell.h"

int16_t g_task_entered = 0;
int16_t g_task_solved = 0;
int16_t g_auto_mode = 0;
int16_t g_final_mode = 0;
int16_t g_final_only = 0;

FILE *g_full_stream = nullptr;
FILE *g_short_stream = nullptr;

char g_task_name[CS_NAME_CHARS + 1] = "ZADANIE ";
char g_task_ext[CS_EXT_SIZE] = "";
char g_task_mask[CS_EXT_SIZE + 1] = "*";
unsigned long long g_task_file_max = 64 * 1024;
char g_task_file_name[CS_FILE_NAME_SIZE] = "";
char g_task_source_file[CS_FILE_NAME_SIZE] = "";
FILE *g_task_stream = nullptr;

FileEntry g_file_entries[CS_FILE_ENTRIES] = {};

void cs_set_task_kind(const char *ext, unsigned long long file_max) {
    std::snprintf(g_task_ext, sizeof g_task_ext, "%s", ext ? ext : "");
    // The mask is a star followed by the extension, so ".Z20" gives "*.Z20". An extension too long
    // for the buffers is cut by snprintf.
    std::snprintf(g_task_mask, sizeof g_task_mask, "*%s", g_task_ext);
    g_task_file_max = file_max;
}

void cs_new_task_name() {
    std::snprintf(g_task_name, sizeof g_task_name, "%s", "ZADANIE ");
    std::snprintf(g_task_file_name, sizeof g_task_file_name, "ZADANIE%s", g_task_ext);
    g_task_source_file[0] = 0;
}
