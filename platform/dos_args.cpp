// placeholder
#include "dos.h"
std::vector<std::string> pl_expand_args(int argc, char **argv) { return std::vector<std::string>(argv, argv + argc); }
