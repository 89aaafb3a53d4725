// The stand-in's chart file: a small line-oriented text format, documented in README.md.
#include "standins/host/host_state.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace standin {

namespace {

// ParseObjects compares the whole first line with this text, so changing it makes chart files
// already on disk unreadable.
const char kMagic[] = "ABCFLOW-STANDIN 1";

// Tabs separate fields and newlines separate records, so neither may appear raw inside a value.
// The backslash is doubled as well, or Unescape could not tell a literal backslash followed by t
// from an escaped tab.
std::string Escape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '\\') out += "\\\\";
        else if (ch == '\t') out += "\\t";
        else if (ch == '\n') out += "\\n";
        else if (ch == '\r') out += "\\r";
        else out += ch;
    }
    return out;
}

// Reverses Escape. A backslash before a character other than t, n or r yields that character,
// which is how a doubled backslash becomes one; a lone backslash at the very end is kept.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Empty fields are kept, and there is at least one field even for an empty line, so callers may
// read f[0] unchecked. A trailing tab gives a last empty field, which is how an object with no
// text is stored.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return f;
}

// Accepts the string only if strtol consumed all of it, so "12x" fails. The empty string needs its
// own test because strtol stops at its terminator too. On failure *v keeps its old value.
bool Long(const std::string& s, LONG* v) {
    char* end = nullptr;
    long x = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) return false;
    *v = x;
    return true;
}

// Unlike Long, this writes *v even when it returns false, so the value counts only after a true
// result.
bool Num(const std::string& s, double* v) {
    char* end = nullptr;
    *v = std::strtod(s.c_str(), &end);
    return !s.empty() && !*end;
}

std::string D(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// The field order here is a contract with ParseObject; change both together.
void WriteObject(std::ostringstream& out, const HostObject& o) {
    if (o.type == 0) {
        out << "shape\t" << o.uid << '\t' << o.symbolId << '\t' << D(o.left) << '\t' << D(o.top) << '\t' << D(o.right)
            << '\t' << D(o.bottom) << '\t' << Escape(o.shapeType) << '\t' << Escape(o.text) << '\n';
    } else {
        // The point count comes before the points so that the reader can tell where the text field
        // is. With n points the record has 12 + 2n fields.
        out << "line\t" << o.uid << '\t' << o.symbolId << '\t' << o.startUid << '\t' << o.endUid << '\t'
            << o.startArrow << '\t' << o.endArrow << '\t' << o.pattern << '\t' << o.weight << '\t' << o.color << '\t'
            << o.points.size();
        for (auto& p : o.points) out << '\t' << D(p.first) << '\t' << D(p.second);
        out << '\t' << Escape(o.text) << '\n';
    }
}

// On failure o may be partly filled, so the caller must drop it. Both record kinds need a uid
// above zero.
bool ParseObject(const std::vector<std::string>& f, HostObject& o) {
    if (f[0] == "shape") {
        if (f.size() != 9) return false;
        o.type = 0;
        if (!Long(f[1], &o.uid) || !Long(f[2], &o.symbolId) || !Num(f[3], &o.left) || !Num(f[4], &o.top) ||
            !Num(f[5], &o.right) || !Num(f[6], &o.bottom))
            return false;
        o.shapeType = Unescape(f[7]);
        o.text = Unescape(f[8]);
        return o.uid > 0;
    }
    if (f[0] == "line") {
        LONG v[9], count = 0;
        if (f.size() < 12) return false;
        for (int i = 0; i < 9; ++i)
            if (!Long(f[1 + i], &v[i])) return false;
        // The field count must agree exactly with the stored point count. For count 2 that is 16
        // fields: points in f[11] to f[14] and the text in f[15].
        if (!Long(f[10], &count) || count < 0 || f.size() != static_cast<size_t>(12 + 2 * count)) return false;
        o.type = 1;
        o.uid = v[0];
        o.symbolId = v[1];
        o.startUid = v[2];
        o.endUid = v[3];
        o.startArrow = static_cast<short>(v[4]);
        o.endArrow = static_cast<short>(v[5]);
        o.pattern = static_cast<short>(v[6]);
        o.weight = static_cast<short>(v[7]);
        o.color = static_cast<short>(v[8]);
        o.points.clear();
        for (LONG i = 0; i < count; ++i) {
            double x, y;
            if (!Num(f[11 + 2 * i], &x) || !Num(f[12 + 2 * i], &y)) return false;
            o.points.push_back({x, y});
        }
        o.text = Unescape(f[11 + 2 * count]);
        // A line record stores no rectangle, unlike a shape, so this runs once all the points are
        // in place.
        o.FitToPoints();
        return o.uid > 0;
    }
    return false;
}

}  // namespace

// Only what follows the last dot decides, ignoring case: "Plan.ABC" gives 6, while "plan.txt" and
// a path without a dot give 7.
int FormatForPath(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot != std::string::npos && lstrcmpiA(path.c_str() + dot, ".abc") == 0 ? 6 : 7;
}

// The header lines are the same for a whole chart and for a selection; only the object records are
// filtered. The closing end line lets ParseObjects recognise text that was cut short.
std::string SerializeObjects(const Chart& c, bool selectedOnly) {
    std::ostringstream out;
    out << kMagic << '\n' << "chartid\t" << Escape(c.chartId) << '\n' << "nextuid\t" << c.nextUid << '\n';
    for (auto& o : c.objects)
        if (!selectedOnly || o.selected) WriteObject(out, o);
    out << "end\n";
    return out.str();
}

// out and nextUid are set only when the whole text is accepted. chartId is filled as soon as its
// line is read, so after a false result the caller must not use it.
bool ParseObjects(const std::string& text, std::vector<HostObject>& out, LONG* nextUid, std::string* chartId) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) return false;
    // getline splits at the line feed only, so text with Windows line ends leaves a carriage
    // return here that would spoil the comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != kMagic) return false;
    LONG next = 1;
    bool ended = false;
    std::vector<HostObject> objects;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto f = Split(line);
        if (f[0] == "end") { ended = true; break; }
        // The format number is passed over and not reported to the caller.
        if (f[0] == "format") continue;
        if (f[0] == "chartid" && f.size() == 2) { if (chartId) *chartId = Unescape(f[1]); continue; }
        if (f[0] == "nextuid" && f.size() == 2) { if (!Long(f[1], &next) || next < 1) return false; continue; }
        HostObject o;
        if (!ParseObject(f, o)) return false;
        for (auto& seen : objects)
            if (seen.uid == o.uid) return false;  // ids are unique within a chart
        // Keeps the next id above every object read so far: with nextuid 3 and an object 7, next
        // becomes 8.
        if (o.uid >= next) next = o.uid + 1;
        objects.push_back(o);
    }
    if (!ended) return false;
    out = std::move(objects);
    if (nextUid) *nextUid = next;
    return true;
}

// Writes to a temporary file beside the target and then moves it over the target, so a return
// before the move leaves an existing chart file as it was.
bool WriteChartFile(const Chart& c, const std::string& path, int format) {
    std::string body = SerializeObjects(c, false);
    // The format line follows the magic line.
    size_t nl = body.find('\n');
    body.insert(nl + 1, "format\t" + std::to_string(format) + "\n");
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the move, since Windows will not normally move
        // a file that is still open this way. Binary mode keeps the line ends as plain line feeds.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f << body;
        if (!f.good()) return false;
    }
    return MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

// Parses into locals first, so a file that is missing or malformed leaves c unchanged. A file
// without a chartid line sets an empty chartId.
bool ReadChartFile(Chart& c, const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    std::vector<HostObject> objects;
    LONG next = 1;
    std::string id;
    if (!ParseObjects(ss.str(), objects, &next, &id)) return false;
    c.objects = std::move(objects);
    c.nextUid = next;
    c.chartId = id;
    return true;
}

}  // namespace standin
