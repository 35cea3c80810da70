#pragma once
// The file-open dialog that chooses the data file. Its filter list is, in this
// order, data files, all files and text files, with data files selected.

#include <QFileDialog>
#include <QStringList>

namespace kanromo::desktop {

class DataFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit DataFileDialog(QWidget* parent = nullptr);

    static QStringList filters();

    // Sets the dialog up and shows it: the chosen path, or an empty text
    // when the user cancels.
    QString choose();

private:
    void list_everything_for_all_files(const QString& filter);
};

}  // namespace kanromo::desktop
