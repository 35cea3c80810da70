// screen_grab: waits until the main window of kanromo-gui fills the X
// screen, then saves a picture of the whole screen. The window counts as
// shown when the run log's background colour fills most of the screen and
// the menu bar and caption strip above it show dark text on light ground.
//
// Usage: screen_grab OUT.png [SECONDS]   exit 0 when shown, 1 when not.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>

namespace {

// What the screen shows: the share of the screen in the run log's colour,
// and, in the band above the run log (menu bar and caption strip), the
// share of light background and the number of dark text pixels.
struct Look {
    double log_share = 0;
    double band_light = 0;
    int band_dark = 0;
    bool shown() const { return log_share > 0.5 && band_light > 0.5 && band_dark > 30; }
};

bool is_log(QRgb p) { return qRed(p) == 68 && qGreen(p) == 68 && qBlue(p) == 68; }

Look look_at(const QImage& image) {
    Look look;
    long log = 0;
    int log_top = -1;
    for (int y = 0; y < image.height(); ++y) {
        int in_row = 0;
        for (int x = 0; x < image.width(); ++x) in_row += is_log(image.pixel(x, y)) ? 1 : 0;
        log += in_row;
        if (log_top < 0 && in_row > image.width() / 2) log_top = y;
    }
    look.log_share = double(log) / (double(image.width()) * image.height());
    if (log_top <= 0) return look;
    long light = 0;
    for (int y = 0; y < log_top; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb p = image.pixel(x, y);
            if (qGray(p) > 200) ++light;
            if (qGray(p) < 100) ++look.band_dark;
        }
    }
    look.band_light = double(light) / (double(image.width()) * log_top);
    return look;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_grab OUT.png [SECONDS]\n");
        return 2;
    }
    double seconds = argc > 2 ? std::atof(argv[2]) : 20;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    QImage image;
    Look look;
    for (int waited = 0; waited <= seconds * 1000; waited += 250) {
        image = screen->grabWindow(0).toImage();
        look = look_at(image);
        if (look.shown()) break;
        QThread::msleep(250);
    }
    image.save(QString::fromLocal8Bit(argv[1]));
    std::printf("screen %dx%d: run log colour %.0f%%; above it %.0f%% light, %d dark text pixels\n", image.width(),
                image.height(), look.log_share * 100, look.band_light * 100, look.band_dark);
    return look.shown() ? 0 : 1;
}
