#include <cstring>
#include <iostream>

#include "app/version.h"

namespace {

int usage(std::ostream& out, int status) {
    out << "usage: tarvo [--version | --help]\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return usage(std::cout, 0);
    if (argc == 1 || (argc == 2 && std::strcmp(argv[1], "--version") == 0)) {
        std::cout << "tarvo " << tarvo::version << "\n";
        return 0;
    }
    std::cerr << "tarvo: unknown command '" << argv[1] << "'\n";
    return usage(std::cerr, 2);
}
