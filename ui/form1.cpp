#include "form1.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "display.h"
#include "door_glyph.h"
#include "keyboard.h"
#include "response_table.h"
#include "trial/levels.h"
#include "window/frame.h"
#include "window/tab_cycle.h"
#include "window_font.h"

namespace ui {

using window::ControlKind;
using window::ControlSpec;
using window::kControls;

namespace {

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

const QImage& pictureFor(std::string_view holder, const StimulusImages& pictures) {
    for (const trial::Level& level : trial::kLevels) {
        if (level.holder == holder) {
            return pictures.levels[std::size_t(level.index - 1)];
        }
    }
    return pictures.unfiltered;
}

// The extent scroll bars keep in reach: right and bottom edges of the controls that are shown.
QSize shownExtent(const std::array<QWidget*, window::kControlCount>& controls) {
    QSize extent;
    for (QWidget* w : controls) {
        if (!w->isHidden()) {
            extent = extent.expandedTo(QSize(w->x() + w->width(), w->y() + w->height()));
        }
    }
    return extent;
}

} // namespace

TForm1::TForm1(const StimulusImages& pictures, std::unique_ptr<trial::RandomSource> random)
    : QWidget(nullptr), trial::TrialProcedure(std::move(random)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(text(window::kWindowCaption));
    setFont(windowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    // Controls never move or resize with the window; when it is smaller than they reach, scroll
    // bars appear instead.
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("AutoScroll"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setBackgroundRole(QPalette::Button);
    auto* surface = new QWidget;
    surface->setObjectName(QStringLiteral("Surface"));
    surface->setBackgroundRole(QPalette::Button);
    surface->setAutoFillBackground(true);
    surface->setFont(font()); // before the controls exist: labels size themselves in this font
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);

    // Created in the stored order: of two overlapping controls the later one lies on top.
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        controls_[i] = createControl(kControls[i], pictures, surface);
    }
    surface->setMinimumSize(shownExtent(controls_));
    scrollArea_->setWidget(surface);

    keyboard_ = new KeyboardRouter(*this);
    resize(window::kWindowWidth, window::kWindowHeight);
}

TForm1::~TForm1() = default;

QWidget* TForm1::createControl(const ControlSpec& entry, const StimulusImages& pictures, QWidget* surface) {
    QWidget* widget = nullptr;
    switch (entry.kind) {
    case ControlKind::Image:
        if (entry.name == "ImageV") {
            widget = new Display(surface);
        } else {
            widget = new PictureHolder(surface, pictureFor(entry.name, pictures));
        }
        break;
    case ControlKind::Label: {
        auto* label = new QLabel(text(entry.caption), surface);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
    }
    case ControlKind::BitmapButton:
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text(entry.caption), surface);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
        widget = button;
        break;
    }
    case ControlKind::StringGrid:
        widget = new ResponseTable(surface);
        break;
    }
    widget->setObjectName(text(entry.name));
    widget->setGeometry(entry.left, entry.top, entry.width, entry.height);
    if (entry.kind == ControlKind::Label) {
        widget->adjustSize(); // labels take the size of their text, keeping their left edge
    }
    if (!entry.visible) {
        widget->hide(); // hidden controls take neither clicks nor the focus while hidden
    }

    // A click runs its handler; an error escaping it stops here and goes to the error box.
    const auto onClick = [this, widget](void (trial::TrialProcedure::*handler)(trial::Sender)) {
        connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                [this, widget, handler] { guarded([&] { (this->*handler)(widget); }); });
    };
    const std::string_view name = entry.name;
    if (name == "BitBtn1") {
        auto* button = static_cast<QPushButton*>(widget);
        button->setIcon(doorGlyph());
        button->setIconSize(QSize(18, 18));
        connect(button, &QPushButton::clicked, this, &QWidget::close);
    } else if (name == "BitBtn2") {
        onClick(&TForm1::BitBtn2Click);
    } else if (name == "BitBtn3") {
        onClick(&TForm1::BitBtn3Click);
    } else if (name == "Button1") {
        onClick(&TForm1::Button1Click);
    }
    return widget;
}

QWidget* TForm1::control(std::string_view name) const {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].name == name) {
            return controls_[i];
        }
    }
    return nullptr;
}

Display* TForm1::ImageV() const { return static_cast<Display*>(control("ImageV")); }
ResponseTable* TForm1::StringGrid1() const { return static_cast<ResponseTable*>(control("StringGrid1")); }

// --- window operations -------------------------------------------------------------------

void TForm1::setCaption(std::string_view name, std::string_view caption) {
    QWidget* widget = control(name);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text(caption));
        label->adjustSize();
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setText(text(caption));
    }
}

void TForm1::setShown(std::string_view name, bool shown) {
    QWidget* widget = control(name);
    widget->setVisible(shown);
}

void TForm1::makeActive(std::string_view name) {
    // Before the window is first shown this marks the control that gets the focus then.
    control(name)->setFocus(Qt::OtherFocusReason);
}

void TForm1::setCell(int column, int row, std::string_view caption) {
    StringGrid1()->setCell(column, row, text(caption));
}

void TForm1::showLevel(std::int32_t levelIndex) {
    if (const trial::Level* level = trial::levelFor(levelIndex)) {
        showHolder(level->holder);
    }
}

void TForm1::showUnfiltered() { showHolder(trial::kUnfilteredHolder); }

void TForm1::showHolder(std::string_view holder) {
    ImageV()->setPicture(static_cast<PictureHolder*>(control(holder))->picture());
}

// --- keyboard ------------------------------------------------------------------------------

void TForm1::moveFocus(bool forward) {
    const QWidget* focused = focusWidget();
    const std::string name = focused != nullptr ? focused->objectName().toStdString() : std::string();
    const std::string_view next = window::nextInTabOrder(name, forward, [this](std::string_view stop) {
        const QWidget* widget = control(stop);
        return widget->isVisibleTo(this) && widget->isEnabled();
    });
    if (!next.empty()) {
        control(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
}

window::FocusKind TForm1::focusKind() const {
    const QWidget* focused = focusWidget();
    if (qobject_cast<const QPushButton*>(focused) != nullptr) {
        return window::FocusKind::Button;
    }
    return focused != nullptr && focused == control(window::kResponseTable) ? window::FocusKind::Grid
                                                                           : window::FocusKind::None;
}

void TForm1::clickFocusedButton() {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
    }
}

void TForm1::closeByAccessKey() { static_cast<QPushButton*>(control("BitBtn1"))->click(); }

void TForm1::copyAnswers() { QGuiApplication::clipboard()->setText(StringGrid1()->tabSeparatedText()); }

void TForm1::typeCharacter(char16_t unit) {
    char16_t key = unit;
    guarded([&] { FormKeyPress(this, key); });
}

// --- frame ---------------------------------------------------------------------------------

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // A window manager's frame is known only once the window is mapped.
        QTimer::singleShot(0, this, [this] { fitFrameOnce(); });
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        fitFrameOnce();
        break;
    default: break;
    }
    return handled;
}

// The stored size includes the frame: where a window manager adds one, the client area gives
// way so that the whole window is 1280 x 1048. Once only; after that the user sizes it.
void TForm1::fitFrameOnce() {
    if (frameFitted_ || !isVisible() || isMaximized() || isMinimized() || isFullScreen()) {
        return;
    }
    const QSize frame = frameGeometry().size();
    const QSize client = size();
    if (frame == client) {
        return;
    }
    frameFitted_ = true;
    const window::Size fitted =
        window::clientForWholeWindow({frame.width(), frame.height()}, {client.width(), client.height()});
    resize(fitted.width, fitted.height);
}

} // namespace ui
