#include "LabelSize.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTextDocument>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The width QLabel lays a one-line text out in when it measures its natural size.
constexpr int kLabelLayoutBox = 2000;

// A label whose natural size is its text's box and nothing else: plain text without word wrap,
// frame, margin, indent, picture or shortcut. An empty label is left to QLabel: one that never
// had a text is not a text label to it, and has a size of its own.
bool IsPlainLine(const QLabel& label)
{
    return !label.text().isEmpty() && !label.wordWrap() && label.frameWidth() == 0 && label.margin() == 0 &&
           label.indent() <= 0 &&
           label.buddy() == nullptr && label.pixmap().isNull() &&
           (label.textFormat() == Qt::PlainText ||
            (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text())));
}

QRect LaidOutBox(const QFontMetrics& metrics, int width, int flags, const QString& text)
{
    return metrics.boundingRect(0, 0, width, kLabelLayoutBox, flags, text);
}

// The box of a number on one line, from the advances of its characters instead of shaping it
// anew: a click writes a dozen numbers, and shaping each costs more than the rest of the click.
// Only what adds up exactly is added up: characters the font itself has, at the line height of
// its digits, next to neighbours it does not kern them with (checked once by shaping the pair);
// any other text is laid out in full.
class NumberBoxes {
public:
    explicit NumberBoxes(const QFont& font)
        : font_(font)
    {
        const QFontMetricsF metrics(font);
        const QFontMetrics whole(font);
        const int digitHeight = LaidOutBox(whole, kLabelLayoutBox, 0, QStringLiteral("0")).height();
        height_ = digitHeight;
        for (int i = 0; i < kCount; ++i) {
            const QChar c = QLatin1Char(kCharacters[i]);
            Glyph& glyph = glyphs_[i];
            glyph.advance = metrics.horizontalAdvance(c);
            glyph.usable = metrics.inFont(c) &&
                           LaidOutBox(whole, kLabelLayoutBox, 0, QString(c)).height() == digitHeight;
            // A line ends at the last character's ink where that reaches past its advance.
            QTextLayout layout(QString(c), font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(kLabelLayoutBox);
            layout.endLayout();
            glyph.lastExtra = line.naturalTextWidth() - glyph.advance;
        }
        pairs_.fill(Pair::Unknown);
    }

    const QFont& font() const { return font_; }

    // The box, or an empty size where the text must be laid out in full.
    QSize measure(const QString& text)
    {
        const qsizetype length = text.size();
        if (length == 0 || text.back() == QLatin1Char(' '))
            return {}; // a line's trailing blanks are not part of its box
        qreal width = 0;
        int previous = -1;
        for (qsizetype i = 0; i < length; ++i) {
            const int index = IndexOf(text[i]);
            if (index < 0 || !glyphs_[index].usable)
                return {};
            if (previous >= 0 && !addsUp(previous, index))
                return {};
            width += glyphs_[index].advance;
            previous = index;
        }
        width += glyphs_[previous].lastExtra;
        return QSize(static_cast<int>(std::ceil(width)), height_);
    }

private:
    static constexpr char kCharacters[] = "0123456789.,-+E ";
    static constexpr int kCount = sizeof(kCharacters) - 1;

    static int IndexOf(QChar c)
    {
        static constexpr std::array<signed char, 128> kIndex = [] {
            std::array<signed char, 128> index{};
            index.fill(-1);
            for (int i = 0; i < kCount; ++i)
                index[static_cast<unsigned char>(kCharacters[i])] = static_cast<signed char>(i);
            return index;
        }();
        const char16_t code = c.unicode();
        return code < kIndex.size() ? kIndex[code] : -1;
    }

    enum class Pair : unsigned char { Unknown, AddsUp, Kerned };

    bool addsUp(int first, int second)
    {
        Pair& pair = pairs_[first * kCount + second];
        if (pair == Pair::Unknown) {
            const QString both = QString(QLatin1Char(kCharacters[first])) + QLatin1Char(kCharacters[second]);
            const qreal shaped = QFontMetricsF(font_).horizontalAdvance(both);
            pair = shaped == glyphs_[first].advance + glyphs_[second].advance ? Pair::AddsUp : Pair::Kerned;
        }
        return pair == Pair::AddsUp;
    }

    struct Glyph {
        qreal advance = 0;
        qreal lastExtra = 0;
        bool usable = false;
    };

    QFont font_;
    int height_ = 0;
    std::array<Glyph, kCount> glyphs_{};
    std::array<Pair, kCount * kCount> pairs_{};
};

NumberBoxes& NumberBoxesOf(const QFont& font)
{
    // A window has a handful of fonts; they live as long as the program.
    static auto* const known = new std::vector<std::unique_ptr<NumberBoxes>>;
    for (const auto& boxes : *known) {
        if (boxes->font() == font)
            return *boxes;
    }
    return *known->emplace_back(std::make_unique<NumberBoxes>(font));
}

} // namespace

QSize NaturalSize(QLabel* label)
{
    label->ensurePolished();
    if (!IsPlainLine(*label))
        return label->sizeHint();
    const QMargins margins = label->contentsMargins();
    const QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
    // Where the text is drawn from the left and top of its box, its box starts at the origin and
    // ends where its text does; otherwise its position inside the layout box rounds into its size.
    const Qt::Alignment alignment = label->alignment();
    if (!(alignment & (Qt::AlignRight | Qt::AlignBottom | Qt::AlignJustify))) {
        const QSize box = NumberBoxesOf(label->font()).measure(label->text());
        if (!box.isEmpty())
            return (box + around).expandedTo(label->minimumSize());
    }
    // QLabel always expands tabs; alignment() does not say so.
    const int flags = (alignment & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    const QRect box = LaidOutBox(label->fontMetrics(), kLabelLayoutBox - around.width(), flags, label->text());
    return (box.size() + around).expandedTo(label->minimumSize());
}

void SizeToText(QLabel* label)
{
    label->ensurePolished();
    if (IsPlainLine(*label))
        label->resize(NaturalSize(label));
    else
        label->adjustSize();
}
