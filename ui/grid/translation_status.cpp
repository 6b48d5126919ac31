#include "ui/grid/translation_status.h"

#include "base/errors.h"
#include "formats/unfaithful_strings.h"
#include "ui/document/source_table.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace ghs {

namespace {

// A whole-table check is split into pieces of this many rows, checked on
// every core at once.
constexpr int kRowsPerPiece = 1 << 16;
// A tooltip names this many characters at most.
constexpr size_t kCharactersShown = 8;

// One character as messages show it; what a read gives back may be more.
QString Shown(const std::string& text)
{
    const std::string one = ShownCharacter(text);
    const bool severalCharacters = one.rfind("byte ", 0) == 0 && text.size() > 1;
    return QString::fromStdString(severalCharacters ? "\"" + text + "\"" : one);
}

bool ChangesText(const QList<int>& roles)
{
    return roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
}

}  // namespace

TranslationStatus::TranslationStatus(StringDocument& document, QObject* parent)
    : QObject(parent), document_(document)
{
    connectModel();
    connect(&document_, &StringDocument::codePageChanged, this, &TranslationStatus::codePageChanged);
    codePageChanged(document_.codePage());
}

TranslationStatus::~TranslationStatus() = default;

void TranslationStatus::connectModel()
{
    const StringTableModel* model = document_.model();
    connect(model, &QAbstractItemModel::modelReset, this, &TranslationStatus::modelWasReset);
    connect(model, &StringTableModel::scatteredRowsRemoved, this, &TranslationStatus::removeScattered);
    connect(model, &StringTableModel::scatteredRowsPutBack, this, &TranslationStatus::putBackScattered);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TranslationStatus::recheckAll);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { insertStates(first, last); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { removeStates(first, last); });
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
                moveStates(first, last, destination);
            });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                if (!ChangesText(roles))
                    return;
                const auto covers = [&](int column) {
                    return topLeft.column() <= column && column <= bottomRight.column();
                };
                // The numbers bear on nothing here, the source only on what
                // counts as translated.
                if (covers(StringTableModel::kTextColumn))
                    recheck(topLeft.row(), bottomRight.row(), kTranslated | kUnfaithful);
                else if (covers(StringTableModel::kSourceColumn))
                    recheck(topLeft.row(), bottomRight.row(), kTranslated);
            });
}

// ---------------------------------------------------------------- states

uint8_t TranslationStatus::stateOf(int tableRow) const
{
    const size_t at = static_cast<size_t>(tableRow - 1);
    return tableRow >= 1 && at < states_.size() ? states_[at] : 0;
}

uint8_t TranslationStatus::computeState(int tableRow, uint8_t which) const
{
    const StringTable& table = document_.table();
    const SourceTable& source = document_.source();
    const std::string_view text = tableRow < table.rowCount() ? table.text(tableRow) : std::string_view();
    uint8_t state = 0;
    if (which & kTranslated) {
        const std::string_view sourceText = source.textFacing(tableRow);
        if (!NeedsTranslation(sourceText, source.isOpen()))
            state |= kNotNeeded;
        else if (IsTranslated(text, sourceText, source.isOpen()))
            state |= kTranslated;
    }
    if ((which & kUnfaithful) && check_ && !text.empty() && !check_->isFaithful(text))
        state |= kUnfaithful;
    return state;
}

void TranslationStatus::setState(size_t at, uint8_t state)
{
    const uint8_t old = states_[at];
    translated_ += ((state & kTranslated) != 0) - ((old & kTranslated) != 0);
    notNeeded_ += ((state & kNotNeeded) != 0) - ((old & kNotNeeded) != 0);
    unfaithful_ += ((state & kUnfaithful) != 0) - ((old & kUnfaithful) != 0);
    states_[at] = state;
}

void TranslationStatus::recheck(int first, int last, uint8_t which)
{
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(states_.size()) - 1);
    if (first > last)
        return;
    const uint8_t kept = static_cast<uint8_t>(~(which & kTranslated ? which | kNotNeeded : which));
    std::vector<uint8_t> fresh(static_cast<size_t>(last - first + 1));
    std::vector<int> pieces;
    for (int piece = first; piece <= last; piece += kRowsPerPiece)
        pieces.push_back(piece);
    // Reads only: the table, the source and the check are safe to share.
    // Many rows (every one, after a new code page or source) are checked on
    // every core.
    const auto checkPiece = [&](int piece) {
        const int end = std::min(last + 1, piece + kRowsPerPiece);
        for (int row = piece; row < end; ++row)
            fresh[static_cast<size_t>(row - first)] = computeState(row + 1, which);
    };
    if (pieces.size() > 1)
        QtConcurrent::blockingMap(pieces, checkPiece);
    else
        checkPiece(first);
    for (int row = first; row <= last; ++row) {
        const size_t at = static_cast<size_t>(row);
        setState(at, static_cast<uint8_t>((states_[at] & kept) | fresh[static_cast<size_t>(row - first)]));
    }
    emit progressChanged();
}

void TranslationStatus::recheckAll()
{
    states_.assign(static_cast<size_t>(document_.model()->rowCount()), 0);
    translated_ = 0;
    notNeeded_ = 0;
    unfaithful_ = 0;
    recheck(0, static_cast<int>(states_.size()) - 1, kTranslated | kUnfaithful);
    if (states_.empty())
        emit progressChanged();
}

void TranslationStatus::modelWasReset()
{
    const bool followed = resetFollowed_;
    resetFollowed_ = false;
    if (followed && states_.size() == static_cast<size_t>(document_.model()->rowCount()))
        emit progressChanged();
    else
        recheckAll();
}

void TranslationStatus::removeScattered(const std::vector<int>& ascendingRows)
{
    // One pass: every kept state moves once.
    size_t next = 0;
    size_t out = 0;
    for (size_t in = 0; in < states_.size(); ++in) {
        if (next < ascendingRows.size() && static_cast<size_t>(ascendingRows[next] - 1) == in) {
            ++next;
            setState(in, 0);
            continue;
        }
        states_[out++] = states_[in];
    }
    states_.resize(out);
    resetFollowed_ = true;
}

void TranslationStatus::putBackScattered(const std::vector<int>& ascendingRows)
{
    // From the end backwards, so every state moves once; the rows put back
    // are checked.
    const size_t total = states_.size() + ascendingRows.size();
    states_.resize(total);
    size_t in = total - ascendingRows.size();
    size_t next = ascendingRows.size();
    for (size_t out = total; out-- > 0;) {
        if (next > 0 && static_cast<size_t>(ascendingRows[next - 1] - 1) == out) {
            --next;
            states_[out] = 0;
            continue;
        }
        states_[out] = states_[--in];
    }
    for (int row : ascendingRows)
        setState(static_cast<size_t>(row - 1), computeState(row, kTranslated | kUnfaithful));
    resetFollowed_ = true;
}

void TranslationStatus::insertStates(int first, int last)
{
    states_.insert(states_.begin() + std::min<size_t>(static_cast<size_t>(first), states_.size()),
                   static_cast<size_t>(last - first + 1), 0);
    recheck(first, last, kTranslated | kUnfaithful);
}

void TranslationStatus::removeStates(int first, int last)
{
    last = std::min(last, static_cast<int>(states_.size()) - 1);
    if (first > last)
        return;
    for (int row = first; row <= last; ++row)
        setState(static_cast<size_t>(row), 0);
    states_.erase(states_.begin() + first, states_.begin() + last + 1);
    emit progressChanged();
}

void TranslationStatus::moveStates(int first, int last, int destination)
{
    const auto begin = states_.begin();
    if (destination > last)
        std::rotate(begin + first, begin + last + 1, begin + destination);
    else
        std::rotate(begin + destination, begin + first, begin + last + 1);
}

void TranslationStatus::codePageChanged(int codePage)
{
    try {
        check_.emplace(codePage);
    } catch (const UnsupportedCodePage&) {
        // A code page nothing can write: no string is marked.
        check_.reset();
    }
    // What counts as translated does not depend on the code page.
    if (states_.size() == static_cast<size_t>(document_.model()->rowCount()))
        recheck(0, static_cast<int>(states_.size()) - 1, kUnfaithful);
    else
        recheckAll();
    emit marksChanged();
}

// ---------------------------------------------------------------- questions

std::optional<int> TranslationStatus::findRow(int tableRow, int step, Looking looking,
                                              const std::function<bool(int)>& shown) const
{
    // A row that needs no translation is never untranslated.
    const uint8_t bit = looking == Looking::Untranslated ? kTranslated | kNotNeeded : kUnfaithful;
    const uint8_t wanted = looking == Looking::Untranslated ? 0 : kUnfaithful;
    const int rows = static_cast<int>(states_.size());
    for (int row = tableRow + step; row >= 1 && row <= rows; row += step)
        if ((states_[static_cast<size_t>(row - 1)] & bit) == wanted && shown(row))
            return row;
    return std::nullopt;
}

QString CodePageCaption(int codePage)
{
    const char* glyphs = GlyphSetNameOf(codePage);
    if (!glyphs)
        return QString::number(codePage);
    //: %1 is a code page number, %2 the game's glyph set it stands for.
    return TranslationStatus::tr("%1 (%2)").arg(codePage).arg(QCoreApplication::translate("CodePage", glyphs));
}

QString TranslationStatus::problemText(int tableRow) const
{
    const StringTable& table = document_.table();
    if (!check_ || !isUnfaithful(tableRow) || tableRow >= table.rowCount())
        return {};
    const std::vector<LostCharacter> lost = ExplainLostCharacters(*check_, table.text(tableRow));
    //: %1 is the code page, as "850" or "-1 (the game's Cyrillic glyphs)".
    QStringList lines{tr("Code page %1 cannot write this text faithfully:").arg(CodePageCaption(check_->codePage()))};
    for (size_t i = 0; i < lost.size() && i < kCharactersShown; ++i) {
        const QString character = Shown(lost[i].character);
        if (lost[i].comesBack.empty())
            //: %1 is a character, as "ő" or U+0000.
            lines << tr("%1 ends the string there").arg(character);
        else if (lost[i].comesBack == lost[i].character)
            //: %1 is a character: it is written well alone, but not where it stands.
            lines << tr("%1 comes back as another character beside its neighbours").arg(character);
        else
            //: %1 is a character, %2 what a save and a read give instead, as "?".
            lines << tr("%1 comes back as %2").arg(character, Shown(lost[i].comesBack));
    }
    if (lost.size() > kCharactersShown)
        lines << QStringLiteral("...");
    return lines.join(QLatin1Char('\n'));
}

}  // namespace ghs
