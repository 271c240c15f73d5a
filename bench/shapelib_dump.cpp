// The CSV of `pelumo-db dump FILE` written with shapelib's DBF reader, the general-purpose
// C library a user would otherwise pick to read a dBASE table: scripts/bench times both
// on the same file. Only the library's public API is used, the way its users call it:
// one DBFReadStringAttribute per field and record.
//
// The same CSV: a header of recno, deleted and the field names; per record its number,
// its deletion mark (1 or 0) and each field as stored without surrounding blanks (the
// library trims both sides; the reading file's texts have no leading blanks), code page
// 850 turned into UTF-8, quoted as RFC 4180 asks, lines ended by CR LF.

#include <shapefil.h>

#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class Cp850ToUtf8 {
public:
    Cp850ToUtf8() : convert_(iconv_open("UTF-8", "CP850")) {}
    ~Cp850ToUtf8()
    {
        if (convert_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(convert_);
    }
    Cp850ToUtf8(const Cp850ToUtf8&) = delete;
    Cp850ToUtf8& operator=(const Cp850ToUtf8&) = delete;

    // ASCII text, by far the most, passes unchanged without a call.
    const char* operator()(const char* text)
    {
        bool ascii = true;
        for (const char* p = text; *p != '\0'; ++p)
            ascii = ascii && static_cast<unsigned char>(*p) < 0x80;
        if (ascii || convert_ == reinterpret_cast<iconv_t>(-1))
            return text;
        std::size_t inLeft = std::strlen(text);
        out_.assign(inLeft * 3 + 1, '\0');
        char* in = const_cast<char*>(text);
        char* out = out_.data();
        std::size_t outLeft = out_.size() - 1;
        iconv(convert_, &in, &inLeft, &out, &outLeft);
        *out = '\0';
        return out_.c_str();
    }

private:
    iconv_t convert_;
    std::string out_;
};

void WriteCsvField(const char* text, std::FILE* out)
{
    if (std::strpbrk(text, ",\"\r\n") == nullptr) {
        std::fputs(text, out);
        return;
    }
    std::fputc('"', out);
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '"')
            std::fputc('"', out);
        std::fputc(*p, out);
    }
    std::fputc('"', out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.dbf\n", argv[0]);
        return 2;
    }
    DBFHandle table = DBFOpen(argv[1], "rb");
    if (table == nullptr) {
        std::fprintf(stderr, "%s: cannot open\n", argv[1]);
        return 1;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    Cp850ToUtf8 utf8;
    const int fields = DBFGetFieldCount(table);
    const int records = DBFGetRecordCount(table);

    std::fputs("recno,deleted", stdout);
    for (int f = 0; f < fields; ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(table, f, name, nullptr, nullptr);
        std::fputc(',', stdout);
        WriteCsvField(utf8(name), stdout);
    }
    std::fputs("\r\n", stdout);

    for (int r = 0; r < records; ++r) {
        std::fprintf(stdout, "%d,%c", r + 1, DBFIsRecordDeleted(table, r) ? '1' : '0');
        for (int f = 0; f < fields; ++f) {
            std::fputc(',', stdout);
            const char* text = DBFReadStringAttribute(table, r, f);
            WriteCsvField(utf8(text != nullptr ? text : ""), stdout);
        }
        std::fputs("\r\n", stdout);
    }
    DBFClose(table);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
