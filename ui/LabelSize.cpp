#include "LabelSize.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QRawFont>
#include <QTextDocument>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The width QLabel lays a one-line text out in when it measures its natural size.
constexpr int kLabelLayoutBox = 2000;

// A label whose natural size is its text's box and nothing else: plain text without word wrap,
// frame, margin, indent, picture or shortcut. An empty label is left to QLabel: one that never
// had a text is not a text label to it, and has a size of its own. Whether the text might be
// rich text is asked apart (IsPlainText): a number never is, and asking costs.
bool IsTextLine(const QLabel& label, const QString& text)
{
    return !text.isEmpty() && !label.wordWrap() && label.frameWidth() == 0 && label.margin() == 0 &&
           label.indent() <= 0 && label.buddy() == nullptr && label.pixmap().isNull() &&
           (label.textFormat() == Qt::PlainText || label.textFormat() == Qt::AutoText);
}

bool IsPlainText(const QLabel& label, const QString& text)
{
    return label.textFormat() == Qt::PlainText || !Qt::mightBeRichText(text);
}

bool IsPlainLine(const QLabel& label)
{
    const QString text = label.text();
    return IsTextLine(label, text) && IsPlainText(label, text);
}

QRect LaidOutBox(const QFontMetrics& metrics, int width, int flags, const QString& text)
{
    return metrics.boundingRect(0, 0, width, kLabelLayoutBox, flags, text);
}

// The box of a result on one line (a number, perhaps with its unit), from the advances of its
// characters instead of shaping it anew: a click writes a dozen results, and shaping each costs
// more than the rest of the click. Only what adds up exactly is added up: characters the font
// itself has (so the line keeps the height of its digits), each pair of neighbours with the
// kerning the font gives that pair (found once by shaping the pair); any other text is laid
// out in full.
class NumberBoxes {
public:
    explicit NumberBoxes(const QFont& font)
        : font_(font)
        , metrics_(font)
        , own_(QRawFont::fromFont(font))
    {
        pairs_.fill(kUnknownPair);
        if (own_.isValid() && own_.supportsCharacter(QLatin1Char('0')))
            height_ = LaidOutBox(QFontMetrics(font), kLabelLayoutBox, 0, QStringLiteral("0")).height();
    }

    const QFont& font() const { return font_; }

    // The box, or an empty size where the text must be laid out in full.
    QSize measure(const QString& text)
    {
        const qsizetype length = text.size();
        if (height_ == 0 || length == 0 || text.back() == QLatin1Char(' '))
            return {}; // a line's trailing blanks are not part of its box
        qreal width = 0;
        int previous = -1;
        for (qsizetype i = 0; i < length; ++i) {
            const int index = IndexOf(text[i]);
            if (index < 0 || !usable(index, text[i]))
                return {};
            width += glyphs_[index].advance;
            if (previous >= 0)
                width += kerning(previous, index, text[i - 1], text[i]);
            previous = index;
        }
        width += lastExtra(previous, text.back());
        return QSize(static_cast<int>(std::ceil(width)), height_);
    }

private:
    // Digits and what numbers are written with (a reading's scale in brackets, from one reading
    // to the next by an arrow), then the Cyrillic letters of the units.
    static constexpr char kAscii[] = "0123456789.,-+E =()%";
    static constexpr int kAsciiCount = sizeof(kAscii) - 1;
    static constexpr char16_t kCyrillicA = 0x0410;
    static constexpr char16_t kCyrillicYa = 0x044F;
    static constexpr char16_t kCyrillicYo = 0x0401;
    static constexpr char16_t kCyrillicSmallYo = 0x0451;
    static constexpr char16_t kRightwardsArrow = 0x2192;
    static constexpr int kCount = kAsciiCount + (kCyrillicYa - kCyrillicA + 1) + 3;

    static int IndexOf(QChar c)
    {
        static constexpr std::array<signed char, 128> kIndex = [] {
            std::array<signed char, 128> index{};
            index.fill(-1);
            for (int i = 0; i < kAsciiCount; ++i)
                index[static_cast<unsigned char>(kAscii[i])] = static_cast<signed char>(i);
            return index;
        }();
        const char16_t code = c.unicode();
        if (code < kIndex.size())
            return kIndex[code];
        if (code >= kCyrillicA && code <= kCyrillicYa)
            return kAsciiCount + (code - kCyrillicA);
        if (code == kCyrillicYo)
            return kCount - 3;
        if (code == kCyrillicSmallYo)
            return kCount - 2;
        if (code == kRightwardsArrow)
            return kCount - 1;
        return -1;
    }

    bool usable(int index, QChar c)
    {
        Glyph& glyph = glyphs_[index];
        if (!glyph.known) {
            glyph.usable = own_.supportsCharacter(c);
            glyph.advance = metrics_.horizontalAdvance(c);
            glyph.known = true;
        }
        return glyph.usable;
    }

    // What the font adds to or takes from the advances of the pair.
    qreal kerning(int first, int second, QChar a, QChar b)
    {
        qint16& pair = pairs_[first * kCount + second];
        if (pair == kUnknownPair) {
            const qreal shaped = metrics_.horizontalAdvance(QString(a) + b);
            // Advances are whole 64ths of a pixel, and so is their difference.
            pair = static_cast<qint16>(std::lround((shaped - glyphs_[first].advance - glyphs_[second].advance) * 64));
        }
        return pair / 64.0;
    }

    // A line ends at its last character's ink where that reaches past its advance.
    qreal lastExtra(int index, QChar c)
    {
        Glyph& glyph = glyphs_[index];
        if (!glyph.lastKnown) {
            QTextLayout layout(QString(c), font_);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(kLabelLayoutBox);
            layout.endLayout();
            glyph.lastExtra = line.naturalTextWidth() - glyph.advance;
            glyph.lastKnown = true;
        }
        return glyph.lastExtra;
    }

    static constexpr qint16 kUnknownPair = std::numeric_limits<qint16>::min();

    struct Glyph {
        bool known = false;
        bool usable = false;
        bool lastKnown = false;
        qreal advance = 0;
        qreal lastExtra = 0;
    };

    QFont font_;
    QFontMetricsF metrics_;
    QRawFont own_;
    int height_ = 0;
    std::array<Glyph, kCount> glyphs_{};
    std::array<qint16, kCount * kCount> pairs_{};
};

NumberBoxes& NumberBoxesOf(const QFont& font)
{
    // A window has a handful of fonts; they live as long as the program.
    static auto* const known = new std::vector<std::unique_ptr<NumberBoxes>>;
    static NumberBoxes* last = nullptr;
    if (last != nullptr && last->font() == font)
        return *last;
    for (const auto& boxes : *known) {
        if (boxes->font() == font)
            return *(last = boxes.get());
    }
    return *(last = known->emplace_back(std::make_unique<NumberBoxes>(font)).get());
}

} // namespace

QSize NaturalSize(QLabel* label)
{
    label->ensurePolished();
    const QString text = label->text();
    if (!IsTextLine(*label, text))
        return label->sizeHint();
    const QMargins margins = label->contentsMargins();
    const QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
    // Where the text is drawn from the left and top of its box, its box starts at the origin and
    // ends where its text does; otherwise its position inside the layout box rounds into its size.
    // The characters measured so are none that rich text is marked up with.
    const Qt::Alignment alignment = label->alignment();
    if (!(alignment & (Qt::AlignRight | Qt::AlignBottom | Qt::AlignJustify))) {
        const QSize box = NumberBoxesOf(label->font()).measure(text);
        if (!box.isEmpty())
            return (box + around).expandedTo(label->minimumSize());
    }
    if (!IsPlainText(*label, text))
        return label->sizeHint();
    // QLabel always expands tabs; alignment() does not say so.
    const int flags = (alignment & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    const QRect box = LaidOutBox(label->fontMetrics(), kLabelLayoutBox - around.width(), flags, text);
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
