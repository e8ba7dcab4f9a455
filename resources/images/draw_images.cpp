// Draws the pictures of the wizards and the host window into PNG files: the
// step picture (142 x 252), the tip, picker and print icons (16 x 16) and the
// application icon (128 x 128). The PNGs are committed beside this file; run it
// again only to change them:
//   g++ -std=c++20 -fPIC draw_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_images
//   QT_QPA_PLATFORM=offscreen /tmp/draw_images resources/images
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// A database drum: an elliptic top over a shaded body.
void DrawDrum(QPainter &p, QRectF box, const QColor &base)
{
    // The cap's height is 28% of the box; for the step picture's 70 x 58 drum that is about 16.2
    // pixels, and the body's sides start and end half of it below the top and above the bottom.
    const qreal capHeight = box.height() * 0.28;
    QLinearGradient body(box.topLeft(), box.topRight());
    body.setColorAt(0.0, base.darker(130));
    body.setColorAt(0.45, base.lighter(135));
    body.setColorAt(1.0, base.darker(150));
    QPainterPath side;
    side.moveTo(box.left(), box.top() + capHeight / 2);
    side.lineTo(box.left(), box.bottom() - capHeight / 2);
    // The lower half of an ellipse, from 180 degrees sweeping 180 more, runs from left through
    // bottom to right and rounds the drum's base.
    side.arcTo(QRectF(box.left(), box.bottom() - capHeight, box.width(), capHeight), 180, 180);
    side.lineTo(box.right(), box.top() + capHeight / 2);
    // Closing draws the straight top edge, which the cap painted last hides.
    side.closeSubpath();
    p.setPen(QPen(base.darker(200), 1));
    p.setBrush(body);
    p.drawPath(side);
    // Bands between the records.
    for (int band = 1; band <= 2; ++band) {
        // The body between the cap's middle and the base's middle is cut in thirds, giving two
        // bands; drawArc takes angles in sixteenths of a degree, hence 180 * 16.
        const qreal y = box.top() + capHeight / 2 + band * (box.height() - capHeight) / 3;
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(box.left(), y - capHeight / 2, box.width(), capHeight), 180 * 16, 180 * 16);
    }
    p.setBrush(base.lighter(160));
    p.drawEllipse(QRectF(box.left(), box.top(), box.width(), capHeight));
}

// A payroll sheet: a white page with a title bar, rows and a column of figures.
void DrawSheet(QPainter &p, QRectF page, qreal angle)
{
    p.save();
    // The page turns about its own centre: the painter moves there, rotates, and the page is drawn
    // around the origin; restore undoes both.
    p.translate(page.center());
    p.rotate(angle);
    page.moveCenter(QPointF(0, 0));
    p.setPen(QPen(QColor(40, 70, 110), 1));
    p.setBrush(QColor(252, 252, 248));
    p.drawRoundedRect(page, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 150, 40));
    p.drawRect(QRectF(page.left() + 4, page.top() + 4, page.width() - 8, 6));
    p.setPen(QPen(QColor(150, 170, 195), 1));
    // For a 74-pixel page, rows run from -21 up to before 33, nine in all; each is split near the
    // centre into a text part and a figures part with a 5-pixel gap.
    for (qreal y = page.top() + 16; y < page.bottom() - 4; y += 6) {
        p.drawLine(QPointF(page.left() + 5, y), QPointF(page.center().x() + 4, y));
        p.drawLine(QPointF(page.center().x() + 9, y), QPointF(page.right() - 5, y));
    }
    p.restore();
}

QImage StepPicture()
{
    // RGB888 has no alpha; the sky's fill covers every pixel.
    QImage image(142, 252, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 252);
    sky.setColorAt(0.0, QColor(18, 52, 96));
    sky.setColorAt(0.55, QColor(36, 104, 160));
    sky.setColorAt(1.0, QColor(120, 180, 220));
    p.fillRect(image.rect(), sky);

    // Soft diagonal light across the panel.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // Five parallelograms 18 pixels wide, each 38 further right, with alpha rising from 10 to
        // 22.
        p.setBrush(QColor(255, 255, 255, 10 + i * 3));
        QPainterPath beam;
        beam.moveTo(-20 + i * 38, 252);
        beam.lineTo(40 + i * 38, 0);
        beam.lineTo(58 + i * 38, 0);
        beam.lineTo(-2 + i * 38, 252);
        beam.closeSubpath();
        p.drawPath(beam);
    }

    // A glow behind the sheets.
    QRadialGradient glow(QPointF(71, 62), 60);
    glow.setColorAt(0.0, QColor(255, 255, 255, 70));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(71, 62), 60, 60);

    DrawSheet(p, QRectF(34, 26, 58, 74), -9);
    DrawSheet(p, QRectF(50, 22, 58, 74), 6);

    // The transfer: a broad arrow from the sheets down into the drum.
    QPainterPath arrow;
    // Shaft (x 62 to 80) and head (48 to 94) are both centred on x 71, the middle of the 142-pixel
    // picture, and the tip at y 172 stops just above the drum at 178.
    arrow.moveTo(62, 112);
    arrow.lineTo(80, 112);
    arrow.lineTo(80, 146);
    arrow.lineTo(94, 146);
    arrow.lineTo(71, 172);
    arrow.lineTo(48, 146);
    arrow.lineTo(62, 146);
    arrow.closeSubpath();
    QLinearGradient arrowFill(0, 112, 0, 172);
    arrowFill.setColorAt(0.0, QColor(255, 214, 120));
    arrowFill.setColorAt(1.0, QColor(235, 140, 30));
    p.setPen(QPen(QColor(150, 80, 10), 1));
    p.setBrush(arrowFill);
    p.drawPath(arrow);

    // The box from 36 to 106 is centred on x 71 as well.
    DrawDrum(p, QRectF(36, 178, 70, 58), QColor(200, 215, 230));

    // A thin frame, so that the picture sits well beside the dialog's face.
    p.setPen(QPen(QColor(10, 30, 60), 1));
    p.setBrush(Qt::NoBrush);
    // Half-pixel offsets put the 1-pixel pen exactly on the outermost pixels.
    p.drawRect(QRectF(0.5, 0.5, 141, 251));
    return image;
}

QImage NewIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so everything not painted stays see-through around the icon.
    image.fill(Qt::transparent);
    return image;
}

QImage TipIcon()
{
    QImage image = NewIcon(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient bulb(QPointF(7, 5), 7);
    bulb.setColorAt(0.0, QColor(255, 250, 200));
    bulb.setColorAt(1.0, QColor(240, 190, 30));
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.setBrush(bulb);
    // A round glass above a grey base and a darker tip.
    p.drawEllipse(QRectF(3, 1, 10, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(5.5, 11, 5, 3));
    p.setBrush(QColor(80, 80, 90));
    p.drawRect(QRectF(6.5, 14, 3, 1.5));
    return image;
}

QImage PickerIcon()
{
    QImage image = NewIcon(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 80, 130), 1.6));
    p.setBrush(QColor(210, 230, 250));
    // A lens ring with a handle running towards the lower right corner.
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(QColor(90, 60, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    return image;
}

QImage PrintIcon()
{
    QImage image = NewIcon(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(Qt::white);
    // Paper going in, the printer's body, paper coming out drawn over the body, and a green lamp.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 180, 80));
    p.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);
    return image;
}

QImage ApplicationIcon()
{
    QImage image = NewIcon(128);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 128);
    face.setColorAt(0.0, QColor(30, 80, 140));
    face.setColorAt(1.0, QColor(70, 150, 210));
    p.setPen(QPen(QColor(15, 40, 75), 2));
    p.setBrush(face);
    // The square is inset by 4 pixels, leaving room for its 2-pixel border inside the 128-pixel
    // image.
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);
    DrawSheet(p, QRectF(18, 18, 46, 60), -8);
    DrawSheet(p, QRectF(30, 14, 46, 60), 5);
    DrawDrum(p, QRectF(66, 62, 44, 50), QColor(200, 215, 230));
    QPainterPath arrow;
    arrow.moveTo(48, 86);
    arrow.cubicTo(52, 104, 58, 106, 64, 104);
    p.setPen(QPen(QColor(255, 190, 70), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 190, 70));
    // The curve ends at (64, 104), inside the triangle from x 60 to 72, so the head covers the end
    // of the line.
    p.drawPolygon(QPolygonF({QPointF(60, 94), QPointF(72, 104), QPointF(60, 114)}));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // The images are painted under a QGuiApplication; with the offscreen platform of the build
    // note no display is needed.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The saves run in order and stop at the first that fails, leaving the later files unwritten
    // and the exit status 1.
    const bool written = StepPicture().save(folder + QStringLiteral("/step.png")) &&
                         TipIcon().save(folder + QStringLiteral("/tip.png")) &&
                         PickerIcon().save(folder + QStringLiteral("/picker.png")) &&
                         PrintIcon().save(folder + QStringLiteral("/print.png")) &&
                         ApplicationIcon().save(folder + QStringLiteral("/paview.png"));
    return written ? 0 : 1;
}
