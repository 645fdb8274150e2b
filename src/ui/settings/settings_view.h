#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "core/defaults.h"
#include "core/feature.h"
#include "platform/services.h"
#include "ui/i18n/language_store.h"
#include "ui/settings/desktop_entry_lookup.h"
#include "ui/settings/shortcuts_section.h"

class QLabel;
class QVBoxLayout;

namespace tarvo::ui {

// One distance setting: its title above a slider with labels at both ends.
// The slider is continuous and writes the setting as it moves.
class LabeledSlider : public QWidget {
  public:
    LabeledSlider(const QString& title, const QString& low, const QString& high, double minimum,
                  double maximum, std::function<void(double)> write, QWidget* parent = nullptr);

    double value() const;
    // Shows a value without writing it.
    void showValue(double value);
    // What a user's drag does: moves the slider and writes the value.
    void drag(double value);
    QSlider* slider() const { return slider_; }
    // The labels at the low and the high end.
    const std::array<QLabel*, 2>& ends() const { return ends_; }

  private:
    static constexpr double resolution = 100;  // slider steps per point
    QSlider* slider_;
    std::array<QLabel*, 2> ends_{};
};

// A feature's switch, labelled with its title in the interface language.
class FeatureToggle : public QCheckBox {
  public:
    FeatureToggle(Feature feature, const QString& title, QWidget* parent = nullptr);
    Feature feature() const { return feature_; }

  private:
    Feature feature_;
};

// One excluded application: its icon and name, or its identifier and a blank
// icon when no installed entry has it. A click selects it.
class ExcludedAppRow : public QWidget {
  public:
    ExcludedAppRow(const QString& identifier, const std::optional<AppEntry>& entry, bool selected,
                   std::function<void()> select, QWidget* parent = nullptr);
    const QString& identifier() const { return identifier_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QString name() const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QString identifier_;
    bool selected_;
    std::function<void()> select_;
    QLabel* name_;
};

// The content of the settings window. Every control writes straight to the
// settings store; nothing is applied or saved later. What the store holds is
// read again whenever the window is shown or a control here has written, so a
// change made elsewhere shows here.
class SettingsView : public QWidget {
  public:
    // Asks the user for application desktop entries to exclude; none when
    // the user cancels.
    using AppChooser = std::function<std::optional<QStringList>(const QString& startFolder)>;

    struct Services {
        Defaults& defaults;
        LanguageStore& language;
        LoginItem& loginItem;
        UpdateFramework& updates;
        std::function<void()> showWelcome;
        AppChooser chooseApps;
        QStringList applicationFolders;
        // The running keyboard shortcuts; none where the desktop has none.
        ShortcutControl* shortcuts = nullptr;
    };

    explicit SettingsView(Services services, QWidget* parent = nullptr);

    // The file chooser of application desktop entries: several at once,
    // opened in the system's applications folder, confirmed with "Exclude".
    static std::optional<QStringList> chooseWithFileDialog(QWidget* parent,
                                                           const QString& startFolder);

    // The controls, for tests and the gallery.
    FeatureToggle* toggle(Feature feature) const;
    LabeledSlider* swipeDistance() const { return swipe_; }
    LabeledSlider* throwDistance() const { return throw_; }
    LabeledSlider* titleBarHeight() const { return titleBar_; }
    QPushButton* restoreDefaults() const { return restore_; }
    QCheckBox* dragToTopAndCorners() const { return topAndCorners_; }
    ShortcutsSection* shortcuts() const { return shortcuts_; }
    QPushButton* addApp() const { return add_; }
    QPushButton* removeApp() const { return remove_; }
    QCheckBox* launchAtLogin() const { return login_; }
    QPushButton* showWelcomeAgain() const { return welcome_; }
    std::vector<ExcludedAppRow*> rows() const { return rows_; }
    QLabel* emptyListNote() const { return empty_; }
    const std::optional<QString>& selectedApp() const { return selected_; }

    // Reads every stored value into the controls without writing any.
    void refresh();
    // 480 × 900: what a new settings window measures.
    QSize sizeHint() const override { return {480, 900}; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* buildContent();
    void addApps();
    void removeSelected();
    void select(const QString& identifier);
    void rebuildRows();
    void loginChanged(bool on);

    Services services_;
    DesktopEntryLookup lookup_;
    std::vector<FeatureToggle*> toggles_;
    LabeledSlider* swipe_ = nullptr;
    LabeledSlider* throw_ = nullptr;
    LabeledSlider* titleBar_ = nullptr;
    QPushButton* restore_ = nullptr;
    QCheckBox* topAndCorners_ = nullptr;
    ShortcutsSection* shortcuts_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QLabel* empty_ = nullptr;
    std::vector<ExcludedAppRow*> rows_;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QCheckBox* login_ = nullptr;
    QPushButton* welcome_ = nullptr;
    std::optional<QString> selected_;
};

}  // namespace tarvo::ui
