#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/settings/desktop_entry_lookup.h"

namespace tarvo::ui {
namespace {

void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(DesktopEntryLookup, IdentifierIsThePathBelowTheApplicationsFolder) {
    QTemporaryDir root;
    const QString apps = root.filePath("applications");
    write(apps + "/org.example.Editor.desktop",
          "[Desktop Entry]\nName=Editor\nIcon=/nowhere.png\n");
    write(apps + "/vendor/tool.desktop", "[Desktop Entry]\nName=Tool\n");
    write(apps + "/notes.txt", "[Desktop Entry]\nName=Notes\n");
    write(apps + "/broken.desktop", "Name=No group\n");
    write(root.filePath("elsewhere/loose.desktop"), "[Desktop Entry]\nName=Loose\n");
    const DesktopEntryLookup lookup({apps});

    EXPECT_EQ(lookup.identifier(apps + "/org.example.Editor.desktop"), "org.example.Editor");
    EXPECT_EQ(lookup.identifier(apps + "/vendor/tool.desktop"), "vendor-tool");
    EXPECT_EQ(lookup.identifier(root.filePath("elsewhere/loose.desktop")), "loose");
    EXPECT_FALSE(lookup.identifier(apps + "/notes.txt"));
    EXPECT_FALSE(lookup.identifier(apps + "/broken.desktop"));
    EXPECT_FALSE(lookup.identifier(apps + "/missing.desktop"));
}

TEST(DesktopEntryLookup, FindsTheUntranslatedNameAndTheEntryOfASubfolder) {
    QTemporaryDir root;
    const QString user = root.filePath("user/applications");
    const QString system = root.filePath("system/applications");
    write(system + "/org.example.Editor.desktop",
          "[Desktop Entry]\nName=Editor\nName[de]=Bearbeiter\n[Desktop Action new]\nName=New\n");
    write(user + "/org.example.Editor.desktop", "[Desktop Entry]\nName=My Editor\n");
    write(system + "/vendor/tool.desktop", "[Desktop Entry]\nName=Tool\n");
    const DesktopEntryLookup lookup({user, system});

    EXPECT_EQ(lookup.find("org.example.Editor")->name, "My Editor");
    EXPECT_EQ(lookup.find("vendor-tool")->name, "Tool");
    EXPECT_FALSE(lookup.find("org.example.Gone"));
    EXPECT_EQ(lookup.startFolder(), user);  // neither is the real home folder
}

}  // namespace
}  // namespace tarvo::ui
