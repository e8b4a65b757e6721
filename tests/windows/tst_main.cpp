/*
 * Runs the registered cases one after another, counting a case as failed when its run leaves
 * entries in the shared failures list, and returns exit code 0 only if none failed.
 */
#include "check.h"

#include <cstdio>

int check::runAll()
{
    int passed = 0;
    int failed = 0;
    for (const Registered &c : cases()) {
        failures().clear();
        c.run();
        if (failures().empty()) {
            ++passed;
            std::printf("PASS   %s\n", c.name);
        } else {
            ++failed;
            std::printf("FAIL!  %s\n", c.name);
            for (const std::string &f : failures())
                std::printf("    %s\n", f.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}

int main()
{
    return check::runAll();
}
