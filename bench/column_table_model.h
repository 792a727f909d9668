// The peer the list benchmarks measure against: what a developer would write
// for a large table in Qt, a QAbstractTableModel over one vector per column.
// A column holds texts, numbers or both: a text column shows and sorts by its
// texts; a number column shows its numbers; a column with both shows its texts
// and gives its numbers for Qt::UserRole, the role a proxy sorts by when the
// shown text does not sort (a formatted size or date).
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <utility>
#include <vector>

namespace bench {

class TColumnTableModel : public QAbstractTableModel {
 public:
  enum TColumnKind { ckText, ckNumber, ckTextAndNumber };

  explicit TColumnTableModel(std::vector<TColumnKind> kinds)
      : FKinds(std::move(kinds)), FTexts(FKinds.size()), FNumbers(FKinds.size()) {}

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(FRows); }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(FKinds.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::UserRole)) return {};
    const auto row = static_cast<size_t>(index.row());
    const auto column = static_cast<size_t>(index.column());
    const bool number = FKinds[column] == ckNumber || (FKinds[column] == ckTextAndNumber && role == Qt::UserRole);
    return number ? QVariant(FNumbers[column][row]) : QVariant(FTexts[column][row]);
  }

  // Appends rows in one insertion: fill(row) calls PushText and PushNumber for
  // each column of the row.
  template <typename Fill>
  void AppendRows(size_t rows, const Fill& fill) {
    if (rows == 0) return;
    beginInsertRows({}, static_cast<int>(FRows), static_cast<int>(FRows + rows) - 1);
    for (size_t c = 0; c < FKinds.size(); ++c) {
      if (FKinds[c] != ckNumber) FTexts[c].reserve(FRows + rows);
      if (FKinds[c] != ckText) FNumbers[c].reserve(FRows + rows);
    }
    for (size_t i = 0; i < rows; ++i) fill(FRows + i);
    FRows += rows;
    endInsertRows();
  }
  void PushText(size_t column, QString text) { FTexts[column].push_back(std::move(text)); }
  void PushNumber(size_t column, qint64 number) { FNumbers[column].push_back(number); }

 private:
  std::vector<TColumnKind> FKinds;
  std::vector<std::vector<QString>> FTexts;
  std::vector<std::vector<qint64>> FNumbers;
  size_t FRows = 0;
};

}  // namespace bench
