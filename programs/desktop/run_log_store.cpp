/*
 * Holds the run log lines as a flat list model that grows by whole batches and keeps at most
 * capacity_ rows, so the view gets at most one removal and one insertion notice a batch.
 */
#include "programs/desktop/run_log_store.h"

#include <algorithm>

namespace kanromo::desktop {

RunLogStore::RunLogStore(int capacity, QObject* parent) : QAbstractListModel(parent), capacity_(capacity) {}

int RunLogStore::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant RunLogStore::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lines_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return lines_[index.row()];
    return {};
}

void RunLogStore::append_batch(const QStringList& batch) {
    // Only the newest `capacity_` lines of the batch can stay.
    qsizetype from = std::max<qsizetype>(0, batch.size() - capacity_);
    qsizetype incoming = batch.size() - from;
    // An empty batch sends no notice.
    if (incoming == 0) return;
    // With capacity 80, 70 rows held and a batch of 20, drop is 10: rows 0 to 9 go, leaving 60,
    // and the batch lands at rows 60 to 79.
    qsizetype drop = std::max<qsizetype>(0, lines_.size() + incoming - capacity_);
    if (drop > 0) {
        beginRemoveRows({}, 0, static_cast<int>(drop) - 1);
        lines_.remove(0, drop);
        endRemoveRows();
    }
    int first = static_cast<int>(lines_.size());
    beginInsertRows({}, first, first + static_cast<int>(incoming) - 1);
    for (qsizetype i = from; i < batch.size(); ++i) lines_.append(batch[i]);
    endInsertRows();
}

}  // namespace kanromo::desktop
