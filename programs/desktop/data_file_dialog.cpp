#include "programs/desktop/data_file_dialog.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace kanromo::desktop {

namespace {

const char* const kAllFiles = "すべてのファイル (*.*)";

}  // namespace

DataFileDialog::DataFileDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("CommonDialog1"));  // the name the tests look up
    setWindowTitle(QStringLiteral("ファイルを開く"));
    setDirectory(QDir::currentPath());
    // Large enough for the name, size, type and date columns side by side.
    QSize size(960, 600);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QSize room = screen->availableGeometry().size() * 9 / 10;
        size = size.boundedTo(room);
    }
    resize(size);
    connect(this, &QFileDialog::filterSelected, this, &DataFileDialog::list_everything_for_all_files);
}

QStringList DataFileDialog::filters() {
    return {QStringLiteral("データ ファイル (*.dat)"), QString::fromUtf8(kAllFiles),
            QStringLiteral("テキスト ファイル (*.txt)")};
}

QString DataFileDialog::choose() {
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters(filters());
    selectNameFilter(filters().first());
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return {};
    return selectedFiles().first();
}

void DataFileDialog::list_everything_for_all_files(const QString& filter) {
    // "*.*" means every file to the user; as a pattern on this system it
    // would leave out names without a dot.
    if (filter != QString::fromUtf8(kAllFiles)) return;
    if (auto* files = findChild<QFileSystemModel*>()) files->setNameFilters({QStringLiteral("*")});
}

}  // namespace kanromo::desktop
