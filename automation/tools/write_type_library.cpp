// Writes the automation server's IDL, registry scripts and resource script from the class table
// into one folder; with --predeclare, marks the Application class of a compiled type library as
// predeclared (the IDL compiler has no attribute for it). Built for the build machine, run by the build.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "automation/type_library_source.h"

namespace {

using namespace tv::automation;

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "write_type_library: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int WriteSources(const std::string& folder) {
    const std::string dir = folder + "/";
    bool ok = Write(dir + "wicket.idl", TypeLibraryIdl()) && Write(dir + "wicket.rc", ResourceScript("wicket.tlb"));
    for (std::uint32_t script : ScriptResources()) ok = ok && Write(dir + ScriptFileName(script), ScriptOfResource(script));
    return ok ? 0 : 1;
}

int Predeclare(const std::string& in, const std::string& out) {
    std::ifstream file(in, std::ios::binary);
    std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    GuidFields guid;
    std::string error;
    const ClassInfo* application = FindClass("Application");
    if (!application || !ParseGuid(application->clsid, guid) || !AddTypeFlags(image, guid, kPredeclaredFlag, error)) {
        std::fprintf(stderr, "write_type_library: %s: %s\n", in.c_str(), error.c_str());
        return 1;
    }
    return Write(out, std::string(image.begin(), image.end())) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return WriteSources(argv[1]);
    if (argc == 4 && std::string(argv[1]) == "--predeclare") return Predeclare(argv[2], argv[3]);
    std::fprintf(stderr, "usage: write_type_library <folder> | --predeclare <in.tlb> <out.tlb>\n");
    return 2;
}
