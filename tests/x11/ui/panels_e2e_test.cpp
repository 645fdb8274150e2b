// The preview overlay and the Snap Assist picker as real windows on the test
// desktop, once without and once with a compositing manager: the overlay
// shows above the windows, on every desktop, lets clicks through and never
// takes the keyboard; the picker takes the keyboard and Escape closes it.
#include <signal.h>
#include <sys/wait.h>
#include <xcb/shape.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <cstring>

#include "core/feature.h"
#include "core/memory_defaults.h"
#include "ui/assist/picker_grid.h"
#include "ui/assist/snap_assist_picker.h"
#include "ui/assist/snap_assist_view.h"
#include "ui/i18n/language_store.h"
#include "ui/menu/menu_view.h"
#include "ui/menu/tiles.h"
#include "ui/overlay/preview_overlay.h"
#include "ui/settings/settings_view.h"
#include "ui/style/compositor.h"
#include "ui/style/key_panel.h"
#include "ui/support/fake_services.h"
#include "ui/support/recording_defaults.h"
#include "ui/windows/app_windows.h"
#include "x11/input/x_input_fixture.h"
#include "x11/x_desktop_fixture.h"

namespace tarvo::x11::testing {
namespace {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    auto reply = answer(c, xcb_intern_atom_reply,
                        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether a compositing manager holds the screen's selection.
bool compositorRunning(xcb_connection_t* c, int screen) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    auto reply = answer(c, xcb_get_selection_owner_reply,
                        xcb_get_selection_owner(c, internAtom(c, name.c_str())));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

std::uint8_t mapState(xcb_connection_t* c, xcb_window_t w) {
    auto reply = answer(c, xcb_get_window_attributes_reply, xcb_get_window_attributes(c, w));
    return reply ? reply->map_state : std::uint8_t{XCB_MAP_STATE_UNMAPPED};
}

// A window's area in root coordinates.
Rect rootRect(xcb_connection_t* c, xcb_window_t w, xcb_window_t root) {
    auto g = answer(c, xcb_get_geometry_reply, xcb_get_geometry(c, w));
    auto t =
        answer(c, xcb_translate_coordinates_reply, xcb_translate_coordinates(c, w, root, 0, 0));
    if (!g || !t) return {};
    return {double(t->dst_x), double(t->dst_y), double(g->width), double(g->height)};
}

// The child of the root that holds `w` (its frame, for a managed window).
xcb_window_t topLevel(xcb_connection_t* c, xcb_window_t w) {
    for (;;) {
        auto tree = answer(c, xcb_query_tree_reply, xcb_query_tree(c, w));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return w;
        w = tree->parent;
    }
}

// Position in the root's stacking order, bottom first; -1 when not a child.
int stackIndex(xcb_connection_t* c, xcb_window_t root, xcb_window_t w) {
    auto tree = answer(c, xcb_query_tree_reply, xcb_query_tree(c, root));
    if (!tree) return -1;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (children[i] == w) return i;
    }
    return -1;
}

xcb_window_t inputFocus(xcb_connection_t* c) {
    auto reply = answer(c, xcb_get_input_focus_reply, xcb_get_input_focus(c));
    return reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether the window's visible shape holds a point of its own coordinates.
bool boundingShapeHolds(xcb_connection_t* c, xcb_window_t w, int x, int y) {
    auto reply = answer(c, xcb_shape_get_rectangles_reply,
                        xcb_shape_get_rectangles(c, w, XCB_SHAPE_SK_BOUNDING));
    if (!reply) return false;
    const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i) {
        if (x >= r[i].x && x < r[i].x + r[i].width && y >= r[i].y && y < r[i].y + r[i].height)
            return true;
    }
    return false;
}

// The key that types `keysym` on the server's keyboard; 0 when none does.
xcb_keycode_t keycodeOf(xcb_connection_t* c, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map =
        answer(c, xcb_get_keyboard_mapping_reply,
               xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)));
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < map->keysyms_per_keycode; ++i) {
            if (syms[k * map->keysyms_per_keycode + i] == keysym)
                return static_cast<xcb_keycode_t>(setup->min_keycode + k);
        }
    }
    return 0;
}

std::vector<SnapAssistItem> pickerItems(std::size_t count) {
    std::vector<SnapAssistItem> list;
    for (std::size_t i = 0; i < count; ++i) {
        RunningApplication app;
        app.pid = static_cast<Pid>(100 + i);
        app.localizedName = "App " + std::to_string(i);
        app.icon = "xterm";
        list.push_back({static_cast<std::int64_t>(i), Element::window(app.pid, 1000 + i), app,
                        "Window " + std::to_string(i)});
    }
    return list;
}

void clientMessage(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                   std::uint32_t d0, std::uint32_t d1 = 0) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// The root window's pixels in `r` as the screen shows them (0xRRGGBB).
std::vector<std::uint32_t> rootPixels(xcb_connection_t* c, xcb_window_t root, const Rect& r) {
    auto reply = answer(
        c, xcb_get_image_reply,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(r.minX()),
                      static_cast<std::int16_t>(r.minY()), static_cast<std::uint16_t>(r.width()),
                      static_cast<std::uint16_t>(r.height()), ~0u));
    if (!reply) return {};
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply.get()));
    std::vector<std::uint32_t> pixels(data,
                                      data + static_cast<std::size_t>(r.width() * r.height()));
    for (auto& p : pixels) p &= 0xFFFFFFu;
    return pixels;
}

double luminance(std::uint32_t rgb) {
    const auto channel = [](std::uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double distance(std::uint32_t a, std::uint32_t b) {
    double sum = 0;
    for (int shift : {0, 8, 16}) {
        const double d = double((a >> shift) & 0xFF) - double((b >> shift) & 0xFF);
        sum += d * d;
    }
    return std::sqrt(sum);
}

// A window of one of the backgrounds the preview must stand out on.
class Backdrop final : public QWidget {
  public:
    enum Kind { white, black, grey, busy };
    explicit Backdrop(Kind kind)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint),
          kind_(kind) {}

    // The colour at a point of a backdrop of `kind`.
    static std::uint32_t colourAt(Kind kind, int x, int y) {
        static constexpr std::uint32_t plain[] = {0xFFFFFF, 0x000000, 0x808080};
        // Text-like noise: small cells of light, dark and saturated colours.
        static constexpr std::uint32_t cells[] = {0xFFFFFF, 0x000000, 0xC82828,
                                                  0x285AC8, 0xE6DC3C, 0x787878};
        if (kind != busy) return plain[kind];
        return cells[((x / 3) * 7 + (y / 3) * 3) % 6];
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int y = 0; y < height(); y += 3) {
            for (int x = 0; x < width(); x += 3) {
                p.fillRect(x, y, 3, 3, QColor::fromRgb(colourAt(kind_, x, y)));
            }
        }
    }

  private:
    Kind kind_;
};

class PanelsTest : public XDesktopTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        XDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (GetParam()) startCompositor();
        if (HasFatalFailure()) return;
        // The program's own answer follows the selection by its notices,
        // which arrive on Qt's event loop.
        ASSERT_TRUE(until([&] { return lumet::compositorRunning() == GetParam(); }))
            << "the program never heard that the compositing manager "
            << (GetParam() ? "started" : "stopped");
    }

    void TearDown() override {
        stopCompositor();
        XDesktopTest::TearDown();
    }

    // xcompmgr, started here and stopped by its pid; ready once it owns the
    // compositing selection.
    void startCompositor() {
        compositor_ = 0;
        char* argv[] = {const_cast<char*>("xcompmgr"), nullptr};
        ASSERT_EQ(posix_spawnp(&compositor_, "xcompmgr", nullptr, nullptr, argv, environ), 0);
        ASSERT_TRUE(eventually([&] { return compositing(); }, 10))
            << "xcompmgr never took the compositing selection";
    }

    void stopCompositor() {
        if (compositor_ <= 0) return;
        kill(compositor_, SIGTERM);
        waitpid(compositor_, nullptr, 0);
        compositor_ = 0;
        EXPECT_TRUE(eventually([&] { return !compositing(); }, 10));
    }

    bool compositing() { return compositorRunning(x->raw(), x->screenNumber()); }

    // Runs Qt's event loop between checks: the panels live on it.
    bool until(const std::function<bool()>& fact, double seconds = 10) {
        return eventually(
            [&] {
                QCoreApplication::processEvents();
                nudge();
                return fact();
            },
            seconds);
    }

    // A plain client window of another application, mapped, managed and
    // holding the keyboard.
    xcb_window_t focusedClient(RawWindows& raw, const Rect& geometry) {
        const xcb_window_t w = raw.create({.title = "below", .geometry = geometry});
        EXPECT_TRUE(until([&] { return mapState(x->raw(), w) == XCB_MAP_STATE_VIEWABLE; }))
            << "the window manager never mapped the client";
        const xcb_atom_t active = internAtom(x->raw(), "_NET_ACTIVE_WINDOW");
        EXPECT_TRUE(until([&] {
            if (inputFocus(x->raw()) == w) return true;
            // Source 2: asked for by the user, as a pager would.
            clientMessage(x->raw(), x->root(), w, active, 2, XCB_CURRENT_TIME);
            return false;
        })) << "the client never got the keyboard";
        return w;
    }

    void clickAt(Point root) {
        xcb_connection_t* c = x->raw();
        xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x->root(),
                            static_cast<std::int16_t>(root.x), static_cast<std::int16_t>(root.y),
                            0);
        xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        roundTrip(c);
    }

    // The top-level window under the pointer, and where the pointer is.
    std::string pointerChild() {
        auto reply =
            answer(x->raw(), xcb_query_pointer_reply, xcb_query_pointer(x->raw(), x->root()));
        if (!reply) return "nothing";
        return std::to_string(reply->child) + " at " + std::to_string(reply->root_x) + "," +
               std::to_string(reply->root_y);
    }

    // Whether another client holds the pointer or the keyboard, for the
    // messages of failed clicks: a grab we are refused names it.
    std::string grabs() {
        xcb_connection_t* c = x->raw();
        const auto status = [](std::uint8_t s) -> std::string {
            switch (s) {
                case XCB_GRAB_STATUS_SUCCESS:
                    return "free";
                case XCB_GRAB_STATUS_ALREADY_GRABBED:
                    return "grabbed by another client";
                case XCB_GRAB_STATUS_FROZEN:
                    return "frozen by another client's grab";
                default:
                    return "not grabbable (" + std::to_string(s) + ")";
            }
        };
        const auto pointer =
            answer(c, xcb_grab_pointer_reply,
                   xcb_grab_pointer(c, 0, x->root(), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                    XCB_NONE, XCB_NONE, XCB_CURRENT_TIME));
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        const auto keyboard = answer(c, xcb_grab_keyboard_reply,
                                     xcb_grab_keyboard(c, 0, x->root(), XCB_CURRENT_TIME,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        roundTrip(c);
        return "pointer " + (pointer ? status(pointer->status) : "unknown") + ", keyboard " +
               (keyboard ? status(keyboard->status) : "unknown");
    }

    // The root's _NET_ACTIVE_WINDOW.
    xcb_window_t activeWindow() {
        auto reply = answer(
            x->raw(), xcb_get_property_reply,
            xcb_get_property(x->raw(), 0, x->root(), internAtom(x->raw(), "_NET_ACTIVE_WINDOW"),
                             XCB_ATOM_WINDOW, 0, 1));
        if (!reply || xcb_get_property_value_length(reply.get()) < 4) return XCB_WINDOW_NONE;
        return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
    }

    void pressKey(xcb_keysym_t keysym) {
        const xcb_keycode_t key = keycodeOf(x->raw(), keysym);
        ASSERT_NE(key, 0) << "no key types " << keysym;
        xcb_test_fake_input(x->raw(), XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(x->raw(), XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        roundTrip(x->raw());
    }

    // The picker over the right half of the primary display, as Snap Assist
    // places it after a left-half snap; up and holding the keyboard.
    void openPicker(ui::SnapAssistPicker& picker, PickerCallbacks callbacks) {
        const Rect area = desktop->screens().front().visibleFrame;
        pickerFrame = Rect{area.midX(), area.minY(), area.width() / 2, area.height()}.insetBy(8, 8);
        picker.open(pickerFrame, pickerItems(12), std::move(callbacks));
        picker.makeKeyAndOrderFront();
        picker.fadeIn(PickerSurface::fadeInDuration);
        ASSERT_TRUE(picker.panel());
        pickerWindow = static_cast<xcb_window_t>(picker.panel()->winId());
        // Taken, and settled: the window manager names the picker the active
        // window (so no activation it still has to act on is under way) and
        // Qt has seen it take the keyboard.
        ASSERT_TRUE(until([&] {
            return mapState(x->raw(), pickerWindow) == XCB_MAP_STATE_VIEWABLE &&
                   inputFocus(x->raw()) == pickerWindow && activeWindow() == pickerWindow &&
                   picker.panel()->isActiveWindow();
        })) << "the picker never took the keyboard; it is on "
            << inputFocus(x->raw()) << ", the active window is " << activeWindow()
            << ", the picker " << pickerWindow;
        EXPECT_EQ(rootRect(x->raw(), pickerWindow, x->root()), rootOf(pickerFrame));
    }

    // The logic's screen space for a root rectangle of the primary display.
    Rect screenSpaceOf(const Rect& root) {
        const Rect ax = root.offsetBy(0, -primaryTop);
        return ScreenSpace::flip(ax, ScreenSpace::flipHeight(desktop->screens()));
    }
    Rect rootOf(const Rect& screenSpace) {
        return ScreenSpace::flip(screenSpace, ScreenSpace::flipHeight(desktop->screens()))
            .offsetBy(0, primaryTop);
    }

    pid_t compositor_ = 0;
    Rect pickerFrame;
    xcb_window_t pickerWindow = XCB_WINDOW_NONE;
};

INSTANTIATE_TEST_SUITE_P(Compositor, PanelsTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("withCompositor") : std::string("withoutCompositor");
});

TEST_P(PanelsTest, OverlayShowsAboveAWindowLetsItsClicksThroughAndLeavesItTheKeyboard) {
    RawWindows raw;
    const xcb_window_t below = focusedClient(raw, {300, 400, 500, 300});
    ASSERT_FALSE(HasFailure());
    const Rect client = rootRect(x->raw(), below, x->root());

    ui::PreviewOverlay overlay(*desktop, lumet::compositorRunning);
    const Rect area = desktop->screens().front().visibleFrame;
    overlay.setPanelFrame(area);
    // The box over the client, 20 pixels inside its edges.
    const Rect box = screenSpaceOf(client).offsetBy(-area.minX(), -area.minY()).insetBy(20, 20);
    overlay.setBoxFrame(box, false);
    overlay.setBoxOpacity(1, false);
    overlay.orderFront();

    const auto o = static_cast<xcb_window_t>(overlay.window().winId());
    ASSERT_TRUE(until([&] {
        return mapState(x->raw(), o) == XCB_MAP_STATE_VIEWABLE &&
               stackIndex(x->raw(), x->root(), o) >
                   stackIndex(x->raw(), x->root(), topLevel(x->raw(), below));
    })) << "the overlay never showed above the client";
    EXPECT_EQ(rootRect(x->raw(), o, x->root()), rootOf(area)) << "the overlay covers the area";

    // A point on the box's edge, over the client.
    const Point edge{client.minX() + 21, client.midY()};
    const Rect overlayRoot = rootRect(x->raw(), o, x->root());
    const int ex = int(edge.x - overlayRoot.minX()), ey = int(edge.y - overlayRoot.minY());
    if (!GetParam()) {
        EXPECT_TRUE(boundingShapeHolds(x->raw(), o, ex, ey)) << "the outline shows";
        // Down the middle of the box: a row in every stripeEvery is the fill's
        // stripe, the rest shows the window below.
        const int mx = int(client.midX() - overlayRoot.minX());
        int rows = 0, shaped = 0;
        for (int y = int(client.minY() + 20 + ui::OverlayWindow::outlineWidth + 1);
             y < int(client.maxY() - 20 - ui::OverlayWindow::outlineWidth - 1); ++y, ++rows) {
            if (boundingShapeHolds(x->raw(), o, mx, y - int(overlayRoot.minY()))) ++shaped;
        }
        EXPECT_GT(shaped, 0) << "the box has no fill";
        EXPECT_LE(shaped * ui::OverlayWindow::stripeEvery, rows + ui::OverlayWindow::stripeEvery)
            << "the windows under the box stay in sight";
    }
    EXPECT_EQ(overlay.window().drawsTranslucent(), GetParam());

    EXPECT_EQ(inputFocus(x->raw()), below) << "showing the overlay took the keyboard";
    clickAt(edge);
    bool pressed = false;
    EXPECT_TRUE(eventually(
        [&] {
            while (auto e = pollEvent(raw.raw())) {
                if ((e->response_type & 0x7f) == XCB_BUTTON_PRESS) pressed = true;
            }
            return pressed;
        },
        10, xcb_get_file_descriptor(raw.raw())))
        << "the click on the overlay never reached the window below";
    QCoreApplication::processEvents();
    EXPECT_EQ(inputFocus(x->raw()), below) << "the click moved the keyboard";
    EXPECT_FALSE(overlay.window().isActiveWindow());
}

TEST_P(PanelsTest, PreviewStandsOutOnLightDarkAndBusyWindows) {
    const Rect area = desktop->screens().front().visibleFrame;
    const Rect where{area.minX() + 200, area.minY() + 200, 400, 300};
    for (const auto kind : {Backdrop::white, Backdrop::black, Backdrop::grey, Backdrop::busy}) {
        SCOPED_TRACE(::testing::Message() << "backdrop " << int(kind));
        Backdrop backdrop(kind);
        const Rect root = rootOf(where);
        backdrop.setGeometry(
            QRect(int(root.minX()), int(root.minY()), int(root.width()), int(root.height())));
        backdrop.show();
        // A band across the box's left edge, 40 pixels inside the backdrop.
        const Rect band{root.minX() + 20, root.midY() - 40, 60, 80};
        std::vector<std::uint32_t> before;
        const auto showsBackdrop = [&] {
            if (before.size() != 60 * 80) return false;
            for (int row = 0; row < 80; ++row) {
                for (int col = 0; col < 60; ++col) {
                    const int bx = int(band.minX() - root.minX()) + col;
                    const int by = int(band.minY() - root.minY()) + row;
                    if (before[std::size_t(row * 60 + col)] != Backdrop::colourAt(kind, bx, by))
                        return false;
                }
            }
            return true;
        };
        ASSERT_TRUE(until([&] {
            before = rootPixels(x->raw(), x->root(), band);
            return showsBackdrop();
        })) << "the backdrop never showed";

        ui::PreviewOverlay overlay(*desktop, lumet::compositorRunning);
        overlay.setPanelFrame(area);
        overlay.setBoxFrame(where.offsetBy(-area.minX(), -area.minY()).insetBy(40, 40), false);
        overlay.setBoxOpacity(1, false);
        overlay.orderFront();
        // Columns 20..24 of the band are the border, 30.. the fill.
        const auto border = [&](const std::vector<std::uint32_t>& after, int row) {
            double best = 1;
            for (int col = 20; col < 24; ++col) {
                const auto i = std::size_t(row * 60 + col);
                best = std::max(best, contrast(after[i], before[i]));
            }
            return best;
        };
        std::vector<std::uint32_t> after;
        const bool shown = until([&] {
            after = rootPixels(x->raw(), x->root(), band);
            return after.size() == before.size() && border(after, 40) >= 3;
        });
        EXPECT_TRUE(shown) << "the border never stood out 3:1 from the window below";
        if (!shown) continue;
        for (int row = 0; row < 80; ++row) {
            EXPECT_GE(border(after, row), 3) << "row " << row << " of the border";
        }
        // The fill: blended over every pixel with a compositor; without one
        // a stripe in every stripeEvery rows, drawn opaque.
        int changedRows = 0;
        double change = 0;
        for (int row = 0; row < 80; ++row) {
            double rowChange = 0;
            for (int col = 30; col < 60; ++col) {
                const auto i = std::size_t(row * 60 + col);
                rowChange += distance(after[i], before[i]) / 30;
            }
            change += rowChange / 80;
            if (rowChange > 40) ++changedRows;
        }
        if (GetParam()) {
            EXPECT_GE(change, 40) << "the fill hardly changes what lies below";
            EXPECT_EQ(changedRows, 80);
        } else {
            EXPECT_GE(changedRows, 80 / ui::OverlayWindow::stripeEvery - 1) << "no fill";
            EXPECT_LE(changedRows, 80 / ui::OverlayWindow::stripeEvery + 1)
                << "the fill hides what lies below";
        }
        overlay.orderOut();
        EXPECT_TRUE(until([&] { return !overlay.window().isVisible() || GetParam(); }));
    }
}

TEST_P(PanelsTest, OverlayStaysOnScreenWhenTheDesktopChanges) {
    RawWindows raw;
    const xcb_window_t below = focusedClient(raw, {300, 400, 500, 300});
    ASSERT_FALSE(HasFailure());
    ui::PreviewOverlay overlay(*desktop, lumet::compositorRunning);
    const Rect area = desktop->screens().front().visibleFrame;
    overlay.setPanelFrame(area);
    overlay.setBoxFrame({40, 40, 300, 200}, false);
    overlay.setBoxOpacity(1, false);
    overlay.orderFront();
    const auto o = static_cast<xcb_window_t>(overlay.window().winId());
    ASSERT_TRUE(until([&] { return mapState(x->raw(), o) == XCB_MAP_STATE_VIEWABLE; }));

    const xcb_atom_t current = internAtom(x->raw(), "_NET_CURRENT_DESKTOP");
    clientMessage(x->raw(), x->root(), x->root(), current, 1, XCB_CURRENT_TIME);
    EXPECT_TRUE(until([&] {
        return mapState(x->raw(), topLevel(x->raw(), below)) != XCB_MAP_STATE_VIEWABLE;
    })) << "the window manager never switched desktops";
    EXPECT_EQ(mapState(x->raw(), o), XCB_MAP_STATE_VIEWABLE);

    clientMessage(x->raw(), x->root(), x->root(), current, 0, XCB_CURRENT_TIME);
    EXPECT_TRUE(until(
        [&] { return mapState(x->raw(), topLevel(x->raw(), below)) == XCB_MAP_STATE_VIEWABLE; }));
    overlay.orderOut();
    EXPECT_TRUE(until([&] { return mapState(x->raw(), o) != XCB_MAP_STATE_VIEWABLE; }));
}

TEST_P(PanelsTest, PickerTakesTheKeyboardAndEscapeClosesIt) {
    RawWindows raw;
    focusedClient(raw, {300, 400, 500, 300});
    ASSERT_FALSE(HasFailure());
    ui::SnapAssistPicker picker(*desktop);
    int cancelled = 0, resigned = 0;
    openPicker(picker, {.choose = nullptr,
                        .cancel =
                            [&] {
                                ++cancelled;
                                picker.orderOut();
                            },
                        .resignKey = [&] { ++resigned; }});
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(picker.panel()->compositing(), GetParam());

    // What Qt reports when a window manager's focus shuffle delivers the
    // focus-in late: a deactivation while the server's focus never left.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(picker.panel(), &deactivate);
    EXPECT_EQ(resigned, 0) << "a deactivation the server does not confirm is no loss";

    pressKey(0xff1b);  // Escape
    EXPECT_TRUE(until([&] { return cancelled == 1; })) << "Escape never reached the picker";
    EXPECT_TRUE(until([&] { return mapState(x->raw(), pickerWindow) != XCB_MAP_STATE_VIEWABLE; }))
        << "the picker stayed on screen";
    EXPECT_EQ(resigned, 0) << "closing the picker is no loss of the keyboard to report";
}

TEST_P(PanelsTest, PickerArrowsMoveAVisibleHighlightAndReturnChooses) {
    RawWindows raw;
    focusedClient(raw, {300, 400, 500, 300});
    ASSERT_FALSE(HasFailure());
    ui::SnapAssistPicker picker(*desktop);
    std::vector<std::string> chosen;
    openPicker(picker, {.choose = [&](SnapAssistItem item) { chosen.push_back(item.title); },
                        .cancel = nullptr,
                        .resignKey = nullptr});
    ASSERT_FALSE(HasFailure());
    auto* view = picker.panel()->findChild<ui::SnapAssistView*>();
    ASSERT_NE(view, nullptr);
    const auto& tiles = view->tiles();
    const auto lit = [&] {
        std::vector<std::size_t> on;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i]->isHighlighted()) on.push_back(i);
        }
        return on;
    };
    ASSERT_TRUE(until([&] { return lit() == std::vector<std::size_t>{0}; }))
        << "the first tile is not the one lit up when the picker opens";
    const int columns = ui::layoutPickerGrid(view->grid().width(), tiles.size()).columns;
    ASSERT_GE(columns, 2);

    pressKey(0xff53);  // Right
    EXPECT_TRUE(until([&] { return lit() == std::vector<std::size_t>{1}; }));
    pressKey(0xff54);  // Down
    const auto below = std::size_t(1 + columns);
    EXPECT_TRUE(until([&] { return lit() == std::vector<std::size_t>{below}; }));
    pressKey(0xff51);  // Left
    EXPECT_TRUE(until([&] { return lit() == std::vector<std::size_t>{below - 1}; }));
    pressKey(0xff0d);  // Return
    EXPECT_TRUE(until([&] { return chosen.size() == 1; })) << "Return chose nothing";
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen.front(), pickerItems(12)[below - 1].title);
}

TEST_P(PanelsTest, TrayPanelTilesAreReachedFromTheKeyboardAndReturnSnaps) {
    RawWindows raw;
    focusedClient(raw, {300, 400, 500, 300});
    ASSERT_FALSE(HasFailure());
    Observable<bool> active(true);
    std::vector<SnapPosition> snapped;
    int closed = 0;
    lumet::KeyPanel panel(menu::MenuView::cornerRadius);
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new menu::MenuView({.close = [&] { ++closed; },
                                     .snap = [&](SnapPosition p) { snapped.push_back(p); },
                                     .showSettings = [] {},
                                     .quit = [] {}},
                                    active, [] { return Capability{}; });
    layout->addWidget(view);
    panel.setGeometry(QRect(QPoint(200, 200), view->fittingSize()));
    panel.present(0);
    const auto w = static_cast<xcb_window_t>(panel.winId());
    ASSERT_TRUE(until([&] { return inputFocus(x->raw()) == w && panel.isActiveWindow(); }))
        << "the panel never took the keyboard";
    const auto focused = [&](SnapPosition position) {
        auto* tile = view->tile(position);
        return tile != nullptr && tile->hasFocus() && tile->highlighted();
    };
    EXPECT_TRUE(until([&] { return focused(SnapPosition::left); }))
        << "the keyboard does not start on the first tile";
    pressKey(0xff53);  // Right
    EXPECT_TRUE(until([&] { return focused(SnapPosition::right); }));
    pressKey(0xff54);  // Down: the corners row
    EXPECT_TRUE(until([&] { return focused(SnapPosition::topRight); }));
    pressKey(0xff09);  // Tab
    EXPECT_TRUE(until([&] { return focused(SnapPosition::bottomLeft); }));
    pressKey(0xff0d);  // Return
    EXPECT_TRUE(until([&] { return snapped.size() == 1; })) << "Return snapped nothing";
    EXPECT_EQ(snapped, std::vector<SnapPosition>{SnapPosition::bottomLeft});
    EXPECT_EQ(closed, 1);
}

TEST_P(PanelsTest, EscClosesTheWindowsAndReturnPressesTheDefaultButton) {
    MemoryDefaults defaults;
    ui::LanguageStore store(defaults);
    ui::AppWindows windows(store);
    int defaultPressed = 0, otherPressed = 0;
    const auto withButtons = [&] {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        auto* other = new QPushButton(QStringLiteral("Later"));
        auto* main = new QPushButton(QStringLiteral("Install"));
        main->setDefault(true);
        QObject::connect(other, &QPushButton::clicked, [&] { ++otherPressed; });
        QObject::connect(main, &QPushButton::clicked, [&] { ++defaultPressed; });
        row->addWidget(other);
        row->addWidget(main);
        return content;
    };
    windows.setContents(withButtons, withButtons);
    windows.setUpdateContent(withButtons);
    const auto activeOnScreen = [&](const QString& id) {
        QWidget* w = windows.window(id);
        return w != nullptr && w->isVisible() && w->isActiveWindow() &&
               inputFocus(x->raw()) != XCB_WINDOW_NONE;
    };
    for (const QString id : {"settings", "welcome", "updates"}) {
        SCOPED_TRACE(id.toStdString());
        if (id == "settings") windows.showSettings();
        if (id == "welcome") windows.showWelcome();
        if (id == "updates") windows.showUpdates(true);
        ASSERT_TRUE(until([&] { return activeOnScreen(id); }))
            << "the window never took the keyboard";
        pressKey(0xff0d);  // Return
        EXPECT_TRUE(until([&] { return defaultPressed == 1; }))
            << "Return pressed no default button";
        defaultPressed = 0;
        pressKey(0xff1b);  // Escape
        EXPECT_TRUE(until([&] { return !windows.window(id)->isVisible(); })) << "Esc left it open";
    }
    EXPECT_EQ(otherPressed, 0);
}

TEST_P(PanelsTest, TheWheelOverSettingsScrollsTheFormAndChangesNoSetting) {
    test::RecordingDefaults defaults;
    Feature::registerDefaults(defaults);
    ui::LanguageStore store(defaults);
    test::FakeLoginItem login;
    test::FakeUpdates updates;
    ui::SettingsView view({defaults, store, login, updates, [] {},
                           [](const QString&) { return std::optional<QStringList>(); },
                           QStringList()});
    view.setGeometry(200, 200, 480, 360);
    view.show();
    ASSERT_TRUE(until([&] { return view.windowHandle() && view.windowHandle()->isExposed(); }));
    auto* scroll = view.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    QSlider* slider = view.titleBarHeight()->slider();
    scroll->ensureWidgetVisible(slider, 0, 0);
    const double before = slider->value();
    const auto language0 = store.language();
    const auto writes = defaults.writes().size();
    // The pointer on the slider's groove, then fifteen clicks of the wheel
    // down (button 5), or up (4) where the form has nothing more below.
    const auto wheel = [&](QWidget* over, int clicks) {
        const QPoint at = over->mapToGlobal(over->rect().center());
        xcb_test_fake_input(x->raw(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x->root(),
                            std::int16_t(at.x()), std::int16_t(at.y()), 0);
        const std::uint8_t button = bar->value() < bar->maximum() ? 5 : 4;
        for (int i = 0; i < clicks; ++i) {
            xcb_test_fake_input(x->raw(), XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0,
                                0, 0);
            xcb_test_fake_input(x->raw(), XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0,
                                0, 0);
        }
        roundTrip(x->raw());
    };
    QCoreApplication::processEvents();
    const int top = bar->value();
    wheel(slider, 15);
    EXPECT_TRUE(until([&] { return bar->value() != top; })) << "the form did not scroll";
    EXPECT_EQ(slider->value(), before) << "the wheel moved the slider";
    EXPECT_EQ(defaults.writes().size(), writes) << "the wheel wrote a setting";

    // The language picker is no wheel target either.
    auto* language = view.findChild<QComboBox*>();
    ASSERT_NE(language, nullptr);
    scroll->ensureWidgetVisible(language, 0, 0);
    QCoreApplication::processEvents();
    const int there = bar->value();
    wheel(language, 3);
    EXPECT_TRUE(until([&] { return bar->value() != there; })) << "the form did not scroll";
    EXPECT_EQ(store.language(), language0);
    EXPECT_EQ(defaults.writes().size(), writes) << "the wheel wrote a setting";
}

TEST_P(PanelsTest, PickerReportsLosingTheKeyboardToAClickOnAnotherWindow) {
    RawWindows raw;
    const xcb_window_t below = focusedClient(raw, {300, 400, 500, 300});
    ASSERT_FALSE(HasFailure());
    ui::SnapAssistPicker picker(*desktop);
    int cancelled = 0, resigned = 0;
    openPicker(picker, {.choose = nullptr,
                        .cancel = [&] { ++cancelled; },
                        .resignKey =
                            [&] {
                                ++resigned;
                                picker.orderOut();
                            }});
    ASSERT_FALSE(HasFailure());

    const Rect client = rootRect(x->raw(), below, x->root());
    // Openbox and Qt are done with the picker's activation, as they are
    // long before a person's click: a click that came while openbox still
    // handled it could be undone by it.
    QCoreApplication::processEvents();
    ASSERT_TRUE(windowManagerCaughtUp()) << "openbox never caught up with the picker";
    clickAt({client.midX(), client.midY()});
    // On a loaded machine openbox now and then acts on no part of a click:
    // the picker stays its active window and keeps the keyboard, so there is
    // no loss to report yet. The user would click again, and so does the test.
    if (!until([&] { return resigned == 1 || activeWindow() != pickerWindow; }) &&
        inputFocus(x->raw()) == pickerWindow) {
        clickAt({client.midX(), client.midY()});
    }
    EXPECT_TRUE(until([&] { return resigned == 1; }))
        << "the picker never reported the loss; the active window is " << activeWindow()
        << ", the keyboard is on " << inputFocus(x->raw()) << " (client " << below << " at "
        << client << ", picker " << pickerWindow << " at "
        << rootRect(x->raw(), pickerWindow, x->root()) << "), picker active "
        << (picker.panel() && picker.panel()->isActiveWindow()) << ", the pointer over "
        << pointerChild() << "; " << grabs();
    EXPECT_TRUE(until([&] { return mapState(x->raw(), pickerWindow) != XCB_MAP_STATE_VIEWABLE; }));
    EXPECT_EQ(cancelled, 0);
}

}  // namespace
}  // namespace tarvo::x11::testing
