#include "screen.h"

namespace model {
namespace {

std::string text(bool value) { return value ? "true" : "false"; }
std::string text(int value) { return std::to_string(value); }
std::string text(const std::string& value) { return std::string("\"").append(value).append("\""); }
std::string text(GridCell c) {
    return std::string("(").append(std::to_string(c.column)).append(", ").append(std::to_string(c.row)).append(")");
}
std::string text(const GridRange& r) { return text(r.first).append(" to ").append(text(r.last)); }

class Comparison {
public:
    template <typename T>
    void field(std::string name, const T& expected, const T& actual) {
        if (!(expected == actual)) {
            found_.push_back({std::move(name), text(expected), text(actual)});
        }
    }
    std::vector<Difference> result() && { return std::move(found_); }

private:
    std::vector<Difference> found_;
};

void compareCells(Comparison& c, const Screen& expected, const Screen& actual, int firstRow) {
    for (int row = firstRow; row < 2; ++row) {
        for (int column = 0; column < 14; ++column) {
            c.field("cell (" + std::to_string(column) + ", " + std::to_string(row) + ")",
                    expected.cells[std::size_t(row)][std::size_t(column)],
                    actual.cells[std::size_t(row)][std::size_t(column)]);
        }
    }
}

} // namespace

std::vector<Difference> differences(const Screen& expected, const Screen& actual) {
    Comparison c;
    c.field("window open", expected.open, actual.open);
    if (!expected.open || !actual.open) {
        c.field("counter", expected.counter, actual.counter);
        compareCells(c, expected, actual, 1);
        return std::move(c).result();
    }
    for (std::size_t k = 0; k < expected.readOut.size(); ++k) {
        c.field("Label" + std::to_string(k + 1), expected.readOut[k], actual.readOut[k]);
    }
    c.field("Label14", expected.status, actual.status);
    c.field("BitBtn2 caption", expected.startCaption, actual.startCaption);
    c.field("BitBtn3 shown", expected.nextSetShown, actual.nextSetShown);
    c.field("focus", expected.focus, actual.focus);
    c.field("button drawn pushed", expected.pushed, actual.pushed);
    compareCells(c, expected, actual, 0);
    c.field("current cell", expected.current, actual.current);
    c.field("selection", expected.selection, actual.selection);
    c.field("ImageV picture", expected.picture, actual.picture);
    return std::move(c).result();
}

} // namespace model
