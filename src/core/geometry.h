#pragma once

#include <cstddef>
#include <functional>
#include <ostream>

namespace tarvo {

// Points and sizes in 64-bit floating point, with the rectangle rules of
// Core Graphics: every accessor works on the standardized rectangle, and
// containment is half-open (minimum edges inside, maximum edges outside).

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

    // Exact equality of the stored components, as CGRectEqualToRect on
    // standardized rectangles would give for the rectangles this system makes.
    bool operator==(const Rect&) const = default;

    Rect standardized() const;
    double minX() const;
    double midX() const;
    double maxX() const;
    double minY() const;
    double midY() const;
    double maxY() const;
    double width() const;
    double height() const;
    bool isEmpty() const { return width() == 0 || height() == 0; }
    // Every stored component is a finite number.
    bool isFinite() const;

    // Moves each edge inward by dx (left and right) and dy (top and bottom);
    // where the edges would cross, the result is empty along that axis and
    // centred on it.
    Rect insetBy(double dx, double dy) const;
    Rect offsetBy(double dx, double dy) const;
    // Smallest rectangle holding both.
    Rect unionWith(const Rect& other) const;
    bool contains(Point p) const;
};

std::ostream& operator<<(std::ostream& os, const Point& p);
std::ostream& operator<<(std::ostream& os, const Size& s);
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace tarvo
