#include "core/tr.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarvo {
namespace {

TEST(Tr, CatalogueCanBeSwappedWhileOtherThreadsResolve) {
    std::thread reader([] {
        for (int i = 0; i < 2000; ++i) {
            const std::string text = tr("Maximize");
            ASSERT_TRUE(text == "Maximize" || text == "Maximieren") << text;
        }
    });
    for (int i = 0; i < 200; ++i) {
        installCatalogue([](std::string_view e) -> std::optional<std::string> {
            if (e == "Maximize") return "Maximieren";
            return std::nullopt;
        });
        installCatalogue(nullptr);
    }
    reader.join();
    EXPECT_EQ(tr("Maximize"), "Maximize");
}

}  // namespace
}  // namespace tarvo
