#pragma once
// Hands a finished document (a PDF file) to a CUPS queue as one job and
// tells whether the printing system took it: the job was created and its
// document accepted. When it was not, `answer` holds what CUPS said (for
// example that the queue is not accepting jobs).

#include <QString>

namespace kanromo::printing {

bool submit_cups_job(const QString& queue, const QString& pdf_file, const QString& title, QString* answer);

}  // namespace kanromo::printing
