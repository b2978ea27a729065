/*
 * Starts the platform layer, which may change argc and argv, then runs the text shell.
 */
#include "platform.h"
#include "textshell.h"

int main(int argc, char **argv) {
    pl_start(&argc, &argv);
    return ts_main(argc, argv);
}
