#include "programs/desktop/data_file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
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
    // Columns wide enough for their contents: name, size, type and date.
    if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const int widths[] = {320, 110, 190, 170};
        for (int column = 0; column < 4; ++column) details->header()->resizeSection(column, widths[column]);
    }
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
    int result = exec();
    // A name typed into the file name box opens its completion list; Enter
    // closes the dialog but left that list open (and invisible) as the
    // application's popup, which then swallowed the next click on the menu
    // bar. It goes with the dialog.
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (result != QDialog::Accepted || selectedFiles().isEmpty()) return {};
    return selectedFiles().first();
}

void DataFileDialog::list_everything_for_all_files(const QString& filter) {
    // "*.*" means every file to the user; as a pattern on this system it
    // would leave out names without a dot.
    if (filter != QString::fromUtf8(kAllFiles)) return;
    if (auto* files = findChild<QFileSystemModel*>()) files->setNameFilters({QStringLiteral("*")});
}

}  // namespace kanromo::desktop
