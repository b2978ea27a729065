/*
 * Starts the platform layer, then runs bb_main and returns its status.
 */
#include "intprog.h"
#include "platform.h"

int main(int argc, char **argv) {
    // Takes the arguments by address, so it may change them before bb_main reads them.
    pl_start(&argc, &argv);
    return bb_main(argc, argv);
}
