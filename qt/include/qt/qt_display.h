#pragma once
// The display `ImageV`: one stimulus picture at 1:1 in device pixels, from its top-left corner.

#include <QImage>
#include <QWidget>

namespace qt {

class Display final : public QWidget {
public:
    explicit Display(QWidget* parent);

    // Shares the picture's pixels (no copy) and repaints at once.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// A picture holder (`Image00` ... `Image60`, `Image100`): a hidden control of the stored layout,
// never drawn; the window keeps the pictures by level index.
class PictureHolder final : public QWidget {
public:
    explicit PictureHolder(QWidget* parent);
};

} // namespace qt
