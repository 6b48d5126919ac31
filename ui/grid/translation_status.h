#pragma once

#include "encoding/faithful_text.h"
#include "table/translation_progress.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ghs {

class StringDocument;

// What the window shows of a translation's state, row by row: whether each
// string counts as translated (IsTranslated against the source string it
// faces) and whether the current code page would write it faithfully
// (FaithfulTextCheck, the check before a save). Rows beyond the table's end
// count as untranslated strings.
//
// One byte a row, kept in step with the grid model's signals: an edit
// checks the rows it changed, an insertion, removal or move shifts the
// bytes, and only a reset (a load, a scattered delete), a new code page or
// a new source checks every row again.
class TranslationStatus : public QObject {
    Q_OBJECT
public:
    explicit TranslationStatus(StringDocument& document, QObject* parent = nullptr);
    ~TranslationStatus() override;

    // Translated strings of every row the grid shows; rows whose source is
    // empty need no translation and are left out.
    TranslationProgress progress() const
    {
        return {translated_, static_cast<int>(states_.size()) - notNeeded_, notNeeded_};
    }
    int unfaithfulCount() const { return unfaithful_; }
    // Table rows (1 is the first string), rows beyond the end included.
    bool isTranslated(int tableRow) const { return stateOf(tableRow) & kTranslated; }
    bool isUnfaithful(int tableRow) const { return stateOf(tableRow) & kUnfaithful; }

    enum class Looking { Untranslated, Unfaithful };
    // The nearest row after `tableRow` (`step` 1) or before it (`step` -1)
    // that is untranslated or unfaithful and that `shown` accepts; nothing
    // when there is none.
    std::optional<int> findRow(int tableRow, int step, Looking looking,
                               const std::function<bool(int)>& shown) const;

    // What the current code page makes of an unfaithful row's characters,
    // for its tooltip; empty for a faithful one.
    QString problemText(int tableRow) const;

signals:
    void progressChanged();
    // Every row's mark may have changed (a new code page).
    void marksChanged();

private:
    static constexpr uint8_t kTranslated = 1;
    static constexpr uint8_t kUnfaithful = 2;
    // Set with kTranslated's check: the row's source is empty.
    static constexpr uint8_t kNotNeeded = 4;

    uint8_t stateOf(int tableRow) const;
    // The bits of `which` for a row.
    uint8_t computeState(int tableRow, uint8_t which) const;
    // Rows [first, last] of the model (0-based) checked again for the bits
    // of `which`; the others stay.
    void recheck(int first, int last, uint8_t which);
    void recheckAll();
    void modelWasReset();
    void setState(size_t at, uint8_t state);
    void insertStates(int first, int last);
    void removeStates(int first, int last);
    void moveStates(int first, int last, int destination);
    void removeScattered(const std::vector<int>& ascendingRows);
    void putBackScattered(const std::vector<int>& ascendingRows);
    void codePageChanged(int codePage);
    void connectModel();

    StringDocument& document_;
    std::optional<FaithfulTextCheck> check_;
    std::vector<uint8_t> states_;
    int translated_ = 0;
    int notNeeded_ = 0;
    int unfaithful_ = 0;
    // The reset that follows scattered rows the states already follow.
    bool resetFollowed_ = false;
};

// How the window names a code page: the number, and for the game's own
// glyph sets what they are, in the interface language.
QString CodePageCaption(int codePage);

}  // namespace ghs
