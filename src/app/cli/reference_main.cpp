// tarvo-cli-reference man|bash|zsh: prints the man page or a completion
// script made from the command line's definition (scripts/update-cli-docs
// writes them into data/).
#include <iostream>
#include <string>

#include "app/cli/reference.h"

int main(int argc, char** argv) {
    const std::string what = argc == 2 ? argv[1] : "";
    if (what == "man") {
        std::cout << tarvo::cli::manPage();
    } else if (what == "bash") {
        std::cout << tarvo::cli::bashCompletion();
    } else if (what == "zsh") {
        std::cout << tarvo::cli::zshCompletion();
    } else {
        std::cerr << "usage: tarvo-cli-reference man|bash|zsh\n";
        return 2;
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
