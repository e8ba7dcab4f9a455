#pragma once
#include "host/RecordSet.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantMap>

namespace suite {

// The rows of a record set for a view, read as the view scrolls to them: a
// block of rows at first, the next block each time the view asks for more.
// Headers are set by column; the set is let go by Clear or with the model.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int BlockRows = 255;

    explicit RecordSetModel(QObject *parent = nullptr);

    // Shows the rows of set from its first; the headers stay.
    void SetRows(host::RecordSetPtr set);
    void SetHeader(int column, const QString &text);
    void Clear();
    // The fields of a row read, by the set's field names.
    QVariantMap Row(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    host::RecordSetPtr m_set;
    QStringList m_names;
    QStringList m_headers;
    QList<QList<QVariant>> m_rows;
};

} // namespace suite
