#include "window_under_test.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "seeded_random.h"
#include "ui/display.h"
#include "ui/response_table.h"

namespace model {
namespace {

QImage plainPicture(int holder) {
    QImage image(857, 857, QImage::Format_RGB32);
    image.fill(qRgb(holder * 17, 255 - holder * 13, (holder * 71) & 255));
    return image;
}

// The key a character comes with, as a keyboard delivers it.
std::pair<Qt::Key, Qt::KeyboardModifiers> keyFor(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') {
        return {Qt::Key(Qt::Key_A + (u - u'a')), Qt::NoModifier};
    }
    if (u >= u'A' && u <= u'Z') {
        return {Qt::Key(u), Qt::ShiftModifier};
    }
    return {Qt::Key(c.toUpper().unicode()), Qt::NoModifier};
}

int pictureIndex(const QImage& shown) {
    const ui::StimulusImages& p = plainPictures();
    if (shown.constBits() == p.unfiltered.constBits()) {
        return 0;
    }
    for (std::size_t i = 0; i < p.levels.size(); ++i) {
        if (shown.constBits() == p.levels[i].constBits()) {
            return int(i) + 1;
        }
    }
    // Not shared: still the right picture if every pixel is.
    if (shown == p.unfiltered) {
        return 0;
    }
    for (std::size_t i = 0; i < p.levels.size(); ++i) {
        if (shown == p.levels[i]) {
            return int(i) + 1;
        }
    }
    return -1;
}

} // namespace

const ui::StimulusImages& plainPictures() {
    static const ui::StimulusImages pictures = [] {
        ui::StimulusImages p;
        p.unfiltered = plainPicture(0);
        for (std::size_t i = 0; i < p.levels.size(); ++i) {
            p.levels[i] = plainPicture(int(i) + 1);
        }
        return p;
    }();
    return pictures;
}

WindowUnderTest::WindowUnderTest(std::uint32_t seed)
    : form_(std::make_unique<ui::TForm1>(plainPictures(), std::make_unique<SeededRandom>(seed))) {
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        labels_[k] = qobject_cast<QLabel*>(form_->control(("Label" + std::to_string(k + 1)).c_str()));
    }
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        buttons_[k] = qobject_cast<QPushButton*>(form_->control(("BitBtn" + std::to_string(k + 1)).c_str()));
    }
    form_->FormCreate(form_.get());
    form_->show();
    active_ = QTest::qWaitForWindowActive(form_.get());
}

WindowUnderTest::~WindowUnderTest() = default;

void WindowUnderTest::send(const UserEvent& event) {
    if (!form_->isVisible()) {
        return; // a closed window gets no more input
    }
    QWindow* window = form_->windowHandle();
    auto keyStroke = [&](Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
        QTest::sendKeyEvent(QTest::Press, window, key, text, modifiers);
        if (form_->isVisible()) {
            QTest::sendKeyEvent(QTest::Release, window, key, text, modifiers);
        }
    };
    switch (event.kind) {
    case EventKind::Type: {
        const QChar c(event.unit);
        const auto [key, modifiers] = keyFor(c);
        keyStroke(key, QString(c), modifiers);
        break;
    }
    case EventKind::Key:
        if (event.repeat) {
            QTest::simulateEvent(window, true, event.key, event.modifiers, QStringLiteral("\r"), true);
        } else if (event.modifiers & Qt::AltModifier) {
            keyStroke(event.key, QString(QChar(event.key).toLower()), event.modifiers);
        } else {
            QTest::keyPress(window, event.key, event.modifiers);
            if (form_->isVisible()) {
                QTest::keyRelease(window, event.key, event.modifiers);
            }
        }
        break;
    case EventKind::SpaceDown:
        QTest::simulateEvent(window, true, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), event.repeat);
        break;
    case EventKind::SpaceUp: QTest::keyRelease(window, Qt::Key_Space); break;
    case EventKind::Click: QTest::mouseClick(window, Qt::LeftButton, event.modifiers, event.at); break;
    }
}

Screen WindowUnderTest::screen() const {
    Screen s;
    s.open = form_->isVisible();
    for (std::size_t k = 0; k < s.readOut.size(); ++k) {
        s.readOut[k] = labels_[k]->text();
    }
    s.status = labels_[13]->text();
    s.startCaption = buttons_[1]->text();
    s.nextSetShown = buttons_[2]->isVisibleTo(form_.get());
    const QWidget* focused = QApplication::focusWidget();
    s.focus = focused ? focused->objectName() : QStringLiteral("(none)");
    for (const QPushButton* b : buttons_) {
        if (b->isDown()) {
            s.pushed += (s.pushed.isEmpty() ? QString() : QStringLiteral(",")) + b->objectName();
        }
    }
    const ResponseTable* table = form_->StringGrid1();
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 14; ++column) {
            s.cells[std::size_t(row)][std::size_t(column)] = table->cell(column, row);
        }
    }
    s.current = table->currentCell();
    s.selection = table->selectedCells();
    s.picture = pictureIndex(form_->ImageV()->picture());
    s.counter = form_->counter();
    return s;
}

} // namespace model
