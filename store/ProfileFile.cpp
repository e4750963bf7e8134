#include "ProfileFile.h"

#include "Error.h"
#include "Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <bitset>
#include <cstring>
#include <cerrno>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr char kCodec[] = "windows-1251";

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Not QString::trimmed(): that would also take the no-break space, a character of
// Windows-1251 (0xA0) that a value may hold.
QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// One line of the file: [start, contentEnd) is its text, [contentEnd, end) its line end
// (LF or CR LF, or nothing for a last line without one).
struct Line {
    qsizetype start = 0;
    qsizetype contentEnd = 0;
    qsizetype end = 0;
    bool terminated() const { return end > contentEnd; }
};

// The line that starts at start.
Line lineAt(QStringView text, qsizetype start)
{
    Line line;
    line.start = start;
    const qsizetype newline = text.indexOf(u'\n', start);
    line.end = newline < 0 ? text.size() : newline + 1;
    line.contentEnd = newline < 0 ? text.size() : newline;
    if (newline > start && text[newline - 1] == u'\r')
        line.contentEnd = newline - 1;
    return line;
}

enum class Kind { Blank, Comment, Header, Key, Other };

struct Classified {
    Kind kind = Kind::Blank;
    QStringView name;       // Header, Key: the name, blanks at its ends removed
    qsizetype equals = -1;  // Key: index of the "=" in the whole text
    QStringView rawValue;   // Key: everything after the "="
};

Classified classify(QStringView text, const Line& line)
{
    const QStringView content = text.sliced(line.start, line.contentEnd - line.start);
    Classified what;
    qsizetype first = 0;
    while (first < content.size() && isBlank(content[first]))
        ++first;
    if (first == content.size()) {
        what.kind = Kind::Blank;
    } else if (content[first] == u';') {
        what.kind = Kind::Comment;
    } else if (content[first] == u'[') {
        const qsizetype close = content.indexOf(u']', first + 1);
        what.kind = close < 0 ? Kind::Other : Kind::Header;
        if (close >= 0)
            what.name = trimBlanks(content.sliced(first + 1, close - first - 1));
    } else if (const qsizetype equals = content.indexOf(u'=', first); equals >= 0) {
        what.kind = Kind::Key;
        what.name = trimBlanks(content.sliced(first, equals - first));
        what.equals = line.start + equals;
        what.rawValue = content.sliced(equals + 1);
    } else {
        what.kind = Kind::Other;
    }
    return what;
}

// Where a key of a section stands in a file, or where it would go.
struct Location {
    bool sectionFound = false;
    Line header;
    bool keyFound = false;
    Line keyLine;
    Classified key;
    bool hasEntry = false;  // a line of the section that is neither blank nor a comment
    Line lastEntry;
};

// Calls onHeader(line) for the header of the first section named section, then visit(line, what)
// for each line of that section until visit returns false.
template <class Header, class Visit>
void scanSection(QStringView text, QStringView section, Header&& onHeader, Visit&& visit)
{
    bool inSection = false;
    for (qsizetype start = 0; start < text.size();) {
        const Line line = lineAt(text, start);
        start = line.end;

        const Classified what = classify(text, line);
        if (what.kind == Kind::Header) {
            if (inSection)
                return; // only the first section of the name counts
            if (sameName(what.name, section)) {
                inSection = true;
                onHeader(line);
            }
            continue;
        }
        if (inSection && !visit(line, what))
            return;
    }
}

Location locate(QStringView text, QStringView section, QStringView key)
{
    Location where;
    scanSection(
        text, section,
        [&](const Line& header) {
            where.sectionFound = true;
            where.header = header;
        },
        [&](const Line& line, const Classified& what) {
            if (what.kind == Kind::Key && sameName(what.name, key)) {
                where.keyFound = true;
                where.keyLine = line;
                where.key = what;
                return false;
            }
            if (what.kind == Kind::Key || what.kind == Kind::Other) {
                where.hasEntry = true;
                where.lastEntry = line;
            }
            return true;
        });
    return where;
}

// Each byte's character in Windows-1251, or nothing for a byte it leaves undefined. Built once:
// a decoder made for every read of a setting costs more than the read.
const std::array<std::optional<char16_t>, 256>& byteCharacters()
{
    static const std::array<std::optional<char16_t>, 256> table = [] {
        std::array<std::optional<char16_t>, 256> characters{};
        for (int byte = 0; byte < 256; ++byte) {
            QStringDecoder decoder(kCodec);
            if (!decoder.isValid())
                break;
            const QString one = decoder.decode(QByteArray(1, char(byte)));
            if (!decoder.hasError() && one.size() == 1)
                characters[byte] = one.front().unicode();
        }
        return characters;
    }();
    return table;
}

// The file's text, one character per byte (Windows-1251 maps each of the 256 bytes to one
// UTF-16 unit), so that an index into the text is also an index into the bytes.
std::optional<QString> decode(const QByteArray& bytes)
{
    const auto& characters = byteCharacters();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes) {
        const std::optional<char16_t> c = characters[static_cast<unsigned char>(byte)];
        if (!c)
            return std::nullopt;
        *out++ = *c;
    }
    return text;
}

// The characters that Windows-1251 holds: what its 256 bytes decode to.
const std::bitset<0x10000>& repertoire()
{
    static const std::bitset<0x10000> set = [] {
        std::bitset<0x10000> s;
        for (const std::optional<char16_t> c : byteCharacters()) {
            if (c)
                s.set(*c);
        }
        return s;
    }();
    return set;
}

// Windows-1251 bytes of s, each character it cannot hold (a whole surrogate pair counting
// as one) written as "?". The encoder alone would write 0x1A for those.
std::optional<QByteArray> encode(QStringView s)
{
    const std::bitset<0x10000>& known = repertoire();
    QString holdable;
    holdable.reserve(s.size());
    for (char32_t c : s.toUcs4())
        holdable.append(c < 0x10000 && known.test(c) ? QChar(char16_t(c)) : QChar(u'?'));
    QStringEncoder encoder(kCodec);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(holdable);
    if (encoder.hasError() || bytes.size() != holdable.size())
        return std::nullopt;
    return bytes;
}

bool holdsAny(QStringView s, QStringView chars)
{
    for (QChar c : chars) {
        if (s.contains(c))
            return true;
    }
    return false;
}

// Spelled with its length: a view of the literal alone would end at the NUL.
const QStringView kLineBreaksAndNul(u"\r\n\0", 3);

bool writableSectionName(QStringView name)
{
    return !name.isEmpty() && !holdsAny(name, kLineBreaksAndNul) && !name.contains(u']');
}

bool writableKeyName(QStringView name)
{
    return !name.isEmpty() && !holdsAny(name, kLineBreaksAndNul) && !name.contains(u'=')
        && name.front() != u';' && name.front() != u'[';
}

// The value as far as its first CR, LF or NUL.
QStringView singleLine(QStringView value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (kLineBreaksAndNul.contains(value[i]))
            return value.first(i);
    }
    return value;
}

// The file that a write replaces: a symbolic link is followed, so the link stays a link.
QString writeTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The names mkostemp gives the temporary files of a file called name: "." name "." and six
// letters or digits.
bool isTemporaryOf(const char* entry, const QByteArray& name)
{
    const size_t length = std::strlen(entry);
    if (length != size_t(name.size()) + 8 || entry[0] != '.' || std::memcmp(entry + 1, name.constData(), name.size()) != 0
        || entry[name.size() + 1] != '.')
        return false;
    for (const char* c = entry + name.size() + 2; *c != '\0'; ++c) {
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            return false;
    }
    return true;
}

// Removes what saves of name that were killed before their rename left in directory: regular
// files of the temporary name that belong to this user and that no running save holds locked.
void removeLeftovers(const QByteArray& directory, const QByteArray& name)
{
    DIR* listing = ::opendir(directory.constData());
    if (listing == nullptr)
        return;
    const int directoryFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporaryOf(entry->d_name, name))
            continue;
        const int fd = ::openat(directoryFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(directoryFd, entry->d_name, 0);
        ::close(fd);  // releases the lock
    }
    ::closedir(listing);
}

// A new temporary file beside target, locked against removeLeftovers of other saves until it
// is closed; -1 on failure. temporary receives its name.
int createTemporary(const QFileInfo& target, QByteArray& temporary)
{
    // A save cleaning up may catch the file between its creation and its lock, and remove it:
    // then another name is taken.
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                      + QStringLiteral(".XXXXXX"));
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat info {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        ::close(fd);
        ::unlink(temporary.constData());
    }
    return -1;
}

// Writes bytes to a temporary file beside target, flushes it to disk and renames it over
// target. Either target ends up with all of bytes or it is left as it was.
bool replaceAtomically(const QString& target, const QByteArray& bytes, const struct stat* old)
{
    const QFileInfo info(target);
    const QByteArray directory = QFile::encodeName(info.absolutePath());
    removeLeftovers(directory, QFile::encodeName(info.fileName()));
    QByteArray temporary;
    const int fd = createTemporary(info, temporary);
    if (fd < 0)
        return false;

    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (ok && old != nullptr && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
        // Best effort: only a privileged process may give the file back to its owner.
        [[maybe_unused]] const int given = ::fchown(fd, old->st_uid, old->st_gid);
    }
    ok = ok && ::fchmod(fd, old != nullptr ? (old->st_mode & 07777) : newFileMode()) == 0;
    // Renamed while still open, so still locked: no other save takes it for a leftover.
    ok = ok && ::rename(temporary.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        ::close(fd);
        return false;
    }
    // The data reached the disk with the fsync above; a late error of close changes nothing.
    ::close(fd);
    // Make the rename itself durable; the data is already safe either way.
    const int dirFd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

ProfileFile::ProfileFile(QString path, QString startFrom) : path_(std::move(path)), startFrom_(std::move(startFrom)) {}

std::optional<QString> ProfileFile::text() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    if (readFailed)
        return std::nullopt;
    return decode(bytes);
}

namespace {

QString unquoted(QStringView rawValue)
{
    QStringView value = trimBlanks(rawValue);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(std::min(value.size(), ProfileFile::MaxValueLength)).toString();
}

// The values of keys in section in one pass over the text: the first section of the name, the
// first line of each key in it.
QStringList valuesIn(QStringView text, const QString& section, const QStringList& keys, const QString& defaultValue)
{
    QStringList values(keys.size(), defaultValue);
    const QStringView sectionName = trimBlanks(section);
    if (sectionName.isEmpty())
        return values;
    // A name that is empty after trimming is never found: it keeps the default.
    std::vector<QStringView> names;
    std::vector<bool> found;
    names.reserve(keys.size());
    found.reserve(keys.size());
    qsizetype left = 0;
    for (const QString& key : keys) {
        names.push_back(trimBlanks(key));
        found.push_back(names.back().isEmpty());
        left += found.back() ? 0 : 1;
    }
    if (left == 0)
        return values;
    scanSection(
        text, sectionName, [](const Line&) {},
        [&](const Line&, const Classified& what) {
            if (what.kind != Kind::Key)
                return true;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (!found[i] && sameName(what.name, names[i])) {
                    values[qsizetype(i)] = unquoted(what.rawValue);
                    found[i] = true;
                    --left;
                }
            }
            return left > 0;
        });
    return values;
}

} // namespace

QString ProfileFile::Read(const QString& section, const QString& key,
                          const QString& defaultValue) const
{
    return Read(section, QStringList{key}, defaultValue).front();
}

QStringList ProfileFile::Read(const QString& section, const QStringList& keys, const QString& defaultValue) const
{
    const std::optional<QString> contents = text();
    if (!contents)
        return QStringList(keys.size(), defaultValue);
    return valuesIn(*contents, section, keys, defaultValue);
}

void ProfileFile::Write(const QString& section, const QString& key, const QString& value) const
{
    const auto fail = [this] {
        throw Error(kUnableToWrite.arg(path_), "EIniFileException");
    };

    const QStringView sectionName = trimBlanks(section);
    const QStringView keyName = trimBlanks(key);
    if (!writableSectionName(sectionName) || !writableKeyName(keyName))
        fail();
    const std::optional<QByteArray> sectionBytes = encode(sectionName);
    const std::optional<QByteArray> keyBytes = encode(keyName);
    const std::optional<QByteArray> valueBytes = encode(singleLine(value));
    if (!sectionBytes || !keyBytes || !valueBytes)
        fail();

    const QString target = writeTarget(path_);
    const QByteArray nativeTarget = QFile::encodeName(target);
    struct stat old {};
    bool exists = false;
    if (::stat(nativeTarget.constData(), &old) == 0) {
        // A directory or device is never replaced, and a file that may not be written to
        // is not replaced either, as a direct write would not touch it.
        if (!S_ISREG(old.st_mode) || ::access(nativeTarget.constData(), W_OK) != 0)
            fail();
        exists = true;
    } else if (errno != ENOENT) {
        fail();
    }

    QByteArray bytes;
    const QString source = exists ? target : startFrom_;
    if (exists || (!source.isEmpty() && QFileInfo(source).isFile())) {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            fail();
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            fail();
    }
    const std::optional<QString> text = decode(bytes);
    if (!text)
        fail();

    static const QByteArray crlf("\r\n");
    const QByteArray keyLine = *keyBytes + '=' + *valueBytes + crlf;
    const Location where = locate(*text, sectionName, keyName);
    if (where.keyFound) {
        const qsizetype valueStart = where.key.equals + 1;
        bytes.replace(valueStart, where.keyLine.end - valueStart, *valueBytes + crlf);
    } else if (where.sectionFound) {
        const Line& after = where.hasEntry ? where.lastEntry : where.header;
        bytes.insert(after.end, after.terminated() ? keyLine : QByteArray(crlf + keyLine));
    } else {
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes.append(crlf);
        bytes.append(QByteArray('[' + *sectionBytes + ']' + crlf + keyLine));
    }

    if (!replaceAtomically(target, bytes, exists ? &old : nullptr))
        fail();
}
