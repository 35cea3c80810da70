#include "programs/printing/cups_job.h"

#include <cups/cups.h>

#include <QFile>

namespace kanromo::printing {

namespace {

QString last_cups_answer() {
    const char* text = cupsLastErrorString();
    QString answer = text && *text ? QString::fromUtf8(text) : QStringLiteral("理由は示されませんでした");
    return QStringLiteral("%1 (IPP 0x%2)").arg(answer).arg(static_cast<int>(cupsLastError()), 4, 16, QLatin1Char('0'));
}

}  // namespace

bool submit_cups_job(const QString& queue, const QString& pdf_file, const QString& title, QString* answer) {
    // A queue name with an instance ("queue/instance") is printed on the
    // queue itself.
    QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    QByteArray file = QFile::encodeName(pdf_file);
    QByteArray job_title = title.toUtf8();
    int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), file.constData(), job_title.constData(), 0, nullptr);
    // A job number alone is not enough: the document must have been taken
    // with it.
    if (job > 0 && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return true;
    if (answer) *answer = QStringLiteral("印刷システムの応答: ") + last_cups_answer();
    return false;
}

}  // namespace kanromo::printing
