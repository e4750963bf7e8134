#include "ResultLabels.h"

#include "Error.h"
#include "LabelSize.h"
#include "MessageBoxes.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace {

// A group box draws its frame line over the last pixels of its own rectangle.
constexpr int kGroupBoxFrameLine = 3;
// The blank a result keeps before the next control on its row.
constexpr int kGapBeforeNextControl = 4;
// A label's box around a line may be a pixel wider at either end than the sum of its advances.
constexpr int kLineSlack = 2;
// The sizes tried while a text stays easy to read, one line or wrapped, down to the smallest.
constexpr qreal kReadableStep = 0.5;
constexpr qreal kSmallestReadableSize = 6;
// Below the smallest readable size: one line only, in finer steps, rather than cut off.
constexpr qreal kLastResortStep = 0.25;
constexpr qreal kSmallestSize = 1;
// A wrapped text is laid out in a box of the room's width and a height it never reaches.
constexpr int kUnlimitedHeight = 10000;

constexpr Qt::Alignment kOneLine = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kWrapped = Qt::AlignLeft | Qt::AlignTop;

void PlaceOnOneLine(QLabel* label, int lineHeight)
{
    label->adjustSize();
    label->resize(label->width(), std::max(label->height(), lineHeight));
}

// The readable sizes, largest first; returns the last size tried, or nothing once one fitted.
std::optional<qreal> FitReadable(QLabel* label, const QFont& builtFont, QSize room, int lineHeight)
{
    const QString text = label->text();
    const bool breakable = text.contains(QLatin1Char(' '));
    QFont smaller = builtFont;
    qreal lastTried = builtFont.pointSizeF();
    for (qreal size = builtFont.pointSizeF() - kReadableStep; size >= kSmallestReadableSize;
         size -= kReadableStep) {
        lastTried = size;
        smaller.setPointSizeF(size);
        const QFontMetrics metrics(smaller);
        label->setFont(smaller);
        if (metrics.horizontalAdvance(text) + kLineSlack <= room.width()) {
            PlaceOnOneLine(label, lineHeight);
            return std::nullopt;
        }
        if (!breakable)
            continue;
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width() - kLineSlack, kUnlimitedHeight),
                                                   Qt::TextWordWrap | Qt::AlignLeft, text);
        if (wrapped.width() + kLineSlack <= room.width() && wrapped.height() <= room.height()) {
            label->setWordWrap(true);
            label->setAlignment(kWrapped);
            label->resize(room.width(), wrapped.height());
            return std::nullopt;
        }
    }
    return lastTried;
}

// One line at any size that still fits, starting again at the last readable size tried.
void FitLastResort(QLabel* label, QFont font, qreal from, QSize room, int lineHeight)
{
    for (qreal size = from; size >= kSmallestSize; size -= kLastResortStep) {
        font.setPointSizeF(size);
        label->setFont(font);
        label->adjustSize();
        if (label->width() <= room.width()) {
            label->resize(label->width(), std::max(label->height(), lineHeight));
            return;
        }
    }
}

// Back at its built font, on one line; true when that changed anything.
bool PutBack(QLabel* label, const QFont& builtFont)
{
    // Only what a previous fitting changed is put back: each of these setters throws away the
    // label's measured size.
    bool changed = false;
    if (label->font() != builtFont) {
        label->setFont(builtFont);
        changed = true;
    }
    if (label->wordWrap()) {
        label->setWordWrap(false);
        changed = true;
    }
    if (label->alignment() != kOneLine) {
        label->setAlignment(kOneLine);
        changed = true;
    }
    return changed;
}

// The inside of a result's container: a frame's contents, or a group box short of its frame line.
QRect InsideOf(const QWidget& container)
{
    if (const auto* frame = qobject_cast<const QFrame*>(&container))
        return frame->contentsRect();
    return container.rect().adjusted(0, 0, -kGroupBoxFrameLine, -kGroupBoxFrameLine);
}

// The visible controls beside the label in its container. Walks the children in place: a
// click asks this of every result label.
template <class Visit>
void ForEachSibling(const QLabel& label, Visit&& visit)
{
    for (const QObject* child : label.parentWidget()->children()) {
        if (child == &label || !child->isWidgetType())
            continue;
        const auto* sibling = static_cast<const QWidget*>(child);
        if (!sibling->isHidden())
            visit(sibling->geometry());
    }
}

// Up to the container's inner edge or the next control on the label's row.
int RoomRight(const QLabel& label, const QRect& inside)
{
    int right = inside.right() + 1;
    const QRect line = label.geometry();
    ForEachSibling(label, [&](const QRect& other) {
        if (other.left() > line.left() && other.top() < line.bottom() + 1 && other.bottom() >= line.top())
            right = std::min(right, other.left() - kGapBeforeNextControl);
    });
    return right;
}

// Down to the container's inner edge or the next control below the label, within its width.
int RoomBottom(const QLabel& label, const QRect& inside, int right)
{
    int bottom = inside.bottom() + 1;
    const QRect line = label.geometry();
    ForEachSibling(label, [&](const QRect& other) {
        if (other.top() > line.top() && other.left() < right && other.right() >= line.left())
            bottom = std::min(bottom, other.top() - 1);
    });
    return bottom;
}

// The label at its natural size (already measured), then made smaller where its room says so.
void FitMeasured(QLabel* label, const QFont& builtFont, QSize natural)
{
    if (label->size() != natural)
        label->resize(natural);
    if (!label->toolTip().isEmpty())
        label->setToolTip(QString());
    // The width decides; the height of the room is needed only for a text that must be fitted.
    const QRect inside = InsideOf(*label->parentWidget());
    const int right = RoomRight(*label, inside);
    if (natural.width() <= right - label->x())
        return;
    const QSize room(right - label->x(), RoomBottom(*label, inside, right) - label->y());
    const int lineHeight = std::min(natural.height(), room.height());
    if (const std::optional<qreal> lastTried = FitReadable(label, builtFont, room, lineHeight))
        FitLastResort(label, builtFont, *lastTried, room, lineHeight);
    label->setToolTip(label->text());
}

// A delivered text's place that is not a result label: another label, or a field that a result
// fills in for the next calculation.
void WriteNamed(QWidget* window, const QString& name, const QString& text)
{
    if (auto* label = window->findChild<QLabel*>(name))
        SetLabelText(label, text);
    else if (auto* field = window->findChild<QLineEdit*>(name))
        field->setText(text);
    else
        throw Error(QStringLiteral("No label %1").arg(name));
}

void Conclude(const Outcome& outcome)
{
    if (outcome.warning)
        ShowWarningBox(*outcome.warning);
    if (outcome.error)
        throw *outcome.error;
}

} // namespace

void SetLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    SizeToText(label);
}

QSize ResultRoom(const QLabel& label)
{
    const QRect inside = InsideOf(*label.parentWidget());
    const int right = RoomRight(label, inside);
    return QSize(right - label.x(), RoomBottom(label, inside, right) - label.y());
}

void ResultLabels::add(QLabel* label) { entries_.push_back({label, label->objectName(), label->font(), {}, {}}); }

ResultLabels::Entry* ResultLabels::find(const QLabel* label)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [label](const Entry& e) { return e.label == label; });
    return found != entries_.end() ? &*found : nullptr;
}

ResultLabels::Entry* ResultLabels::find(const QString& name)
{
    // An outcome names its labels in the order they were added, mostly: the search starts after
    // the last one found and goes round once.
    const std::size_t count = entries_.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t i = (nextByName_ + step) % count;
        if (entries_[i].name == name) {
            nextByName_ = i + 1;
            return &entries_[i];
        }
    }
    return nullptr;
}

void ResultLabels::fit(Entry& entry)
{
    QLabel* label = entry.label;
    PutBack(label, entry.builtFont);
    if (!entry.measured || entry.measuredText != label->text()) {
        entry.natural = NaturalSize(label);
        entry.measuredText = label->text();
        entry.measured = true;
    }
    FitMeasured(label, entry.builtFont, entry.natural);
}

void ResultLabels::fit()
{
    for (Entry& entry : entries_)
        fit(entry);
}

void ResultLabels::show(QLabel* label, const QString& text)
{
    Entry* entry = find(label);
    if (entry == nullptr) {
        SetLabelText(label, text);
        return;
    }
    label->setText(text);
    fit(*entry);
}

void ResultLabels::deliver(QWidget* window, const Outcome& outcome)
{
    const auto fitAll = qScopeGuard([this] { fit(); });
    for (const Delivery& delivery : outcome.results) {
        // A result label is measured once, when it is fitted; any other label sizes itself.
        if (Entry* entry = find(delivery.label))
            entry->label->setText(delivery.text);
        else
            WriteNamed(window, delivery.label, delivery.text);
    }
    Conclude(outcome);
}
