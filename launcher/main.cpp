/*
 * Hands argc and argv to the platform layer, which may adjust them, then runs the launcher.
 */
#include "launcher.h"
#include "platform.h"

int main(int argc, char **argv) {
    pl_start(&argc, &argv);
    return ln_main(argc, argv);
}
