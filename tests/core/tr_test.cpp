#include "core/tr.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarvo {
namespace {

TEST(Translator, CatalogueCanBeSwappedWhileOtherThreadsResolve) {
    Translator translator;
    std::thread reader([&translator] {
        for (int i = 0; i < 2000; ++i) {
            const std::string text = translator.tr("Maximize");
            ASSERT_TRUE(text == "Maximize" || text == "Maximieren") << text;
        }
    });
    for (int i = 0; i < 200; ++i) {
        translator.install([](std::string_view e) -> std::optional<std::string> {
            if (e == "Maximize") return "Maximieren";
            return std::nullopt;
        });
        translator.install(nullptr);
    }
    reader.join();
    EXPECT_EQ(translator.tr("Maximize"), "Maximize");
}

}  // namespace
}  // namespace tarvo
