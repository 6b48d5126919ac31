#pragma once

#include "checks/translation_checks.h"

#include <QAbstractTableModel>
#include <QDockWidget>

#include <optional>
#include <vector>

class QComboBox;
class QTableView;

namespace ghs {

class TranslationStatus;

// Every problem the translation checks found in the file, one a row:
// string number, kind and message. Messages are made when a row is shown,
// so a million problems cost a list of (row, kind) pairs.
class ProblemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kStringColumn, kKindColumn, kMessageColumn, kColumnCount };
    // The kinds listed: a bit per CheckKind (BitOf), and this one for
    // misspelt words.
    static constexpr int kSpellingKind = 1 << kCheckKindCount;
    static constexpr int kAllKinds = kAllChecks | kSpellingKind;

    explicit ProblemsModel(const TranslationStatus& status, QObject* parent = nullptr);

    // Only problems of these kinds are listed.
    void setKinds(int kinds);
    // Lists the status's problems anew.
    void rebuild();
    // The table row (1 is the first string) of a listed problem.
    int tableRowAt(int row) const { return entries_[static_cast<size_t>(row)].tableRow; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Entry {
        int tableRow;
        std::optional<CheckKind> kind;  // none for misspelt words
    };
    const TranslationStatus& status_;
    int kinds_ = kAllKinds;
    std::vector<Entry> entries_;
};

// The "Problems" dock: the list above, a choice of kind over it, and a
// double click that goes to the row. It follows the marks while it is
// visible and catches up when it is shown again.
class ProblemsPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit ProblemsPanel(const TranslationStatus& status, QWidget* parent = nullptr);

    ProblemsModel* problems() const { return model_; }
    QTableView* list() const { return list_; }
    QComboBox* kindChoice() const { return kinds_; }
    void retranslate();

signals:
    // A problem was double-clicked (or chosen with Return): go to its row.
    void rowActivated(int tableRow);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void marksChanged();
    void kindChosen(int index);

    ProblemsModel* model_;
    QComboBox* kinds_;
    QTableView* list_;
    bool stale_ = true;
};

}  // namespace ghs
