#pragma once
// The lines the run log view shows: at most RunLog::kCapacity lines, taken
// in batches. A run logs hundreds of thousands of lines; the view is told of
// the lines that changed once a batch, not once a line.

#include <QAbstractListModel>
#include <QStringList>

namespace kanromo::desktop {

class RunLogStore : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RunLogStore(int capacity, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Appends the lines of a batch (oldest first), dropping the oldest lines
    // held so that at most the capacity remains.
    void append_batch(const QStringList& batch);

    const QStringList& lines() const { return lines_; }

private:
    int capacity_;
    QStringList lines_;
};

}  // namespace kanromo::desktop
