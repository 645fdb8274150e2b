#pragma once

// The gallery: every view of the program rendered on Qt's offscreen platform
// to PNG files, in every interface language, so a person can look at them.
//
// Each folder of src/ui adds its scenes in one file here,
// tests/ui/gallery/<folder>_scenes.cpp, which CMake picks up (and links with
// that folder's library) by its name:
//
//   TARVO_GALLERY_SCENES(menuScenes) {
//       gallery.add("menu-access-missing", [](const tarvo::gallery::Context&) {
//           tarvo::gallery::Shot shot;
//           shot.widget = std::make_unique<...>(...);
//           return shot;
//       });
//   }
//
// A scene is built after the language is switched, so texts read at
// construction are in that language. The folder that owns the languages
// registers how to switch them (`setLanguageSwitcher`); until it does, every
// language renders in English and the gallery says so.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace tarvo::gallery {

struct Context {
    // "en", "de", "fr" or "es".
    QString language;
};

// What a scene renders, and whatever must live as long as it (a simulated
// desktop, a session); `widget` goes first.
struct Shot {
    std::shared_ptr<void> keepAlive;
    std::unique_ptr<QWidget> widget;
    // Runs once the widget is shown and laid out, before it is rendered
    // (hovering a tile, pressing a button).
    std::function<void(QWidget&)> prepare;
};

struct Scene {
    QString name;
    std::function<Shot(const Context&)> build;
};

class Registry {
  public:
    static Registry& instance();

    void add(QString name, std::function<Shot(const Context&)> build);
    // Makes a language the interface language; answers false when it cannot.
    void setLanguageSwitcher(std::function<bool(const QString& language)> switcher);

    const std::vector<Scene>& scenes() const { return scenes_; }
    const std::function<bool(const QString&)>& languageSwitcher() const { return switcher_; }

  private:
    std::vector<Scene> scenes_;
    std::function<bool(const QString&)> switcher_;
};

struct Registrar {
    explicit Registrar(void (*addScenes)(Registry&)) { addScenes(Registry::instance()); }
};

}  // namespace tarvo::gallery

#define TARVO_GALLERY_SCENES(function)                                     \
    static void function(tarvo::gallery::Registry& gallery);               \
    static const tarvo::gallery::Registrar function##Registrar{&function}; \
    static void function([[maybe_unused]] tarvo::gallery::Registry& gallery)
