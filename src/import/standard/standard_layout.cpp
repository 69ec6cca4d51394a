/*
 * Turns a dotted field path into an offset from the record's start and the kind found there. It
 * walks the path one step at a time over the layouts that LayoutOf builds: a step in a record
 * looks up its name among the record's slots, and a step in an array reads it as a decimal index.
 * A step that does not fit throws a Bug TzError naming the path.
 */
#include "import/standard/standard_layout.h"

#include <QString>

#include <charconv>

namespace StandardLayout {

Target Resolve(const Layout& layout, std::string_view path) {
    const auto fail = [path](const char* why) {
        throw TzError(ErrorKind::Bug, QStringLiteral("field path %1: %2")
                                          .arg(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())),
                                               QLatin1String(why)));
    };
    Target t;
    t.What = Kind::Record;
    t.Record = &layout;
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t dot = rest.find('.');
        const std::string_view step = rest.substr(0, dot);
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
        if (t.What == Kind::Record) {
            const Slot* s = t.Record->Find(step);
            if (!s) fail("no such field");
            // Offsets add up along the path, so a field of a nested record ends at the outer
            // field's offset plus its own. The slot's length, stride, element kind and layout come
            // along for the next step.
            t = Target{t.Offset + s->Offset, s->What, s->Length, s->Stride, s->Element, s->Record};
        } else if (t.What == Kind::Array) {
            int index = -1;
            const auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
            // from_chars must use up the whole step. In a ten-element array "6" passes and adds 6
            // × Stride, while "6x", "-1", "" and "10" all end here.
            if (ec != std::errc() || end != step.data() + step.size() || index < 0 || index >= t.Length)
                fail("no such element");
            const Target element{
                t.Offset + static_cast<size_t>(index) * t.Stride, t.Element, 0, 0, Kind::Other, t.Record};
            t = element;
            if (t.What == Kind::Text) fail("arrays of texts are not addressed");
        } else {
            fail("steps into a plain field");
        }
    }
    return t;
}

}   // namespace StandardLayout
