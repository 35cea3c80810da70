/*
 * Renders a profile document into an in-memory PDF with Qt, then writes those bytes through a file
 * replacement. The replacement is committed only after every byte has been written. Each page gets
 * its own size before it starts. A failure at any stage discards the new file and leaves the
 * previous one.
 */
#include "programs/printing/profile_pdf.h"

#include <unistd.h>
#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cerrno>

#include "programs/host/file_replacement.h"
#include "programs/printing/profile_painter.h"

namespace kanromo::printing {

namespace {

// The PDF file's bytes, painted in memory: Qt's writer tells of no failed
// write, so the file is written here, where every failure is seen.
bool paint_document(const profile::Document& document, QByteArray* pdf) {
    QBuffer buffer(pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromStdString(document.title));
    writer.setCreator(QStringLiteral("kanromo"));
    // At 1200 units per inch, units_per_mm below is 1200 / 25.4, about 47.2.
    writer.setResolution(1200);
    QPainter painter;
    const QString font = QString::fromStdString(document.font);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        const profile::Page& page = document.pages[i];
        QPageSize size(QSizeF(page.width, page.height), QPageSize::Millimeter);
        // The layout is set before begin or newPage so that each sheet takes its own page's size.
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
        if (i == 0) {
            if (!painter.begin(&writer)) return false;
        } else if (!writer.newPage()) {
            return false;
        }
        paint_page(painter, page, font, writer.resolution() / 25.4);
    }
    return painter.end();
}

bool write_all(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, at, static_cast<size_t>(left));
        // A write interrupted by a signal is retried; a write of zero bytes counts as a failure,
        // so the loop cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= n;
    }
    return true;
}

}  // namespace

bool write_profile_pdf(const profile::Document& document, const QString& pdf_file, QString* why) {
    QByteArray pdf;
    if (document.pages.empty() || !paint_document(document, &pdf)) {
        if (why) *why = QStringLiteral("縦断図を描けません");
        return false;
    }
    std::unique_ptr<host::FileReplacement> file =
        host::FileReplacement::open(QFile::encodeName(pdf_file).toStdString());
    if (!file || !write_all(file->descriptor(), pdf) || !file->commit()) {
        // errno is saved at once, before discard can change it.
        int error = errno;
        if (file) file->discard();
        if (why)
            *why = QStringLiteral("縦断図の PDF ファイル「%1」を書けません: %2").arg(pdf_file, qt_error_string(error));
        return false;
    }
    return true;
}

}  // namespace kanromo::printing
