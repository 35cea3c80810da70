/*
 * Reads the example data file from the source tree and, when asked, rewrites field 11 of its
 * control record. It writes the result to the given path and returns false when the read, the
 * record search or the write fails.
 */
#include "tests/programs/desktop/example_copy.h"

#include <QFile>

namespace kanromo::desktop::test {

bool copy_example(const QString& path, int output_device) {
    QFile example(QStringLiteral(KANROMO_SOURCE_DIR "/examples/KGA.DAT"));
    if (!example.open(QIODevice::ReadOnly)) return false;
    QList<QByteArray> lines = example.readAll().split('\n');
    if (output_device >= 0) {
        // The control record is the first data line after the first "*".
        qsizetype star = lines.indexOf(QByteArray("*\r"));
        if (star < 0 || star + 1 >= lines.size()) return false;
        QList<QByteArray> fields = lines[star + 1].split(',');
        if (fields.size() < 11) return false;
        fields[10] = QByteArray::number(output_device);
        lines[star + 1] = fields.join(',');
    }
    QFile copy(path);
    return copy.open(QIODevice::WriteOnly) && copy.write(lines.join('\n')) >= 0;
}

}  // namespace kanromo::desktop::test
