// The sweep of damaged input files: replaces every number of a component's
// input file "-.INP", one at a time, with each of a few hostile values (0,
// -1, 1e-300, 1e308, nan), or damages the file as a bad copy does (a byte
// flipped, a line deleted, doubled, or swapped with another), runs the
// program on the copy with the shipped batch script and judges each run:
//
//   refused   exit 65 and the read error names a section of the file, or
//             exit 64 because the damaged file names another application;
//   computed  exit 0 and a report whose verdict, if it gives one, stands on
//             computed values: a verdict "met" is wrong beside a number that
//             is not finite, a stand-in utilisation of 99, or an error or
//             warning message of the run (a check that could not be made);
//   FAULT     anything else: a crash, a hang, another exit code, a read
//             error without its section, or a "met" as above.
//
// Usage:
//   brth_input_sweep --program build/app/brth --data data [--jobs N]
//       [--every K] [--offset I] [--values 0,-1,1e-300,1e308,nan]
//       [--mutations M] [--seed S] [--no-numbers]
//       [--timeout S] [--work DIR] [--log FILE] [--table]
//       FOLDER[:APPLICATION]...
// FOLDER holds "beam-.INP"; APPLICATION is the environment's application
// number (171 default). --every K runs every K-th number of each file from
// the I-th on (a fixed sample); --mutations M adds M damaged copies of each
// file, the four kinds of damage in turn, drawn from the seed S (1 default),
// so that a sample is the same on every run; --no-numbers leaves the numbers
// as they are. --log writes one line per run; --table prints the summary as
// a Markdown table. Exit 0 when no run was a FAULT.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string program;
    std::string data;
    std::string work;
    std::string log;
    int jobs = 2;
    int every = 1;
    int offset = 0;
    int timeout = 60;
    int mutations = 0;
    unsigned seed = 1;
    bool numbers = true;
    bool table = false;
    std::vector<std::string> values{"0", "-1", "1e-300", "1e308", "nan"};
    std::vector<std::pair<std::string, int>> components;
};

struct Token {
    std::size_t at = 0, size = 0;
    int line = 0;
};

struct Job {
    std::string component;
    int application = 171;
    std::string input;  // the damaged input file
    Token token;
    std::string original, value;
    std::string damage;     // a damaged copy: what was done to the file
    bool baseline = false;  // the undamaged file
};

enum class Outcome { Refused, Computed, Fault };

struct Verdict {
    Outcome outcome = Outcome::Fault;
    std::string detail;
};

std::string Read_File(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write_File(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

bool Is_Number(const std::string& t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    if (t.compare(i, 2, "0x") == 0) {
        i += 2;
        if (i == t.size()) return false;
        for (; i < t.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
        return true;
    }
    bool digits = false;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, digits = true;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, digits = true;
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        if (i == t.size()) return false;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    }
    return i == t.size();
}

// The numbers of an input file: white-space separated words that are
// numbers, outside the quoted texts (quote bytes 0xAE and 0xAF).
std::vector<Token> Numbers(const std::string& text) {
    std::vector<Token> out;
    int line = 1;
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xAE) quoted = true;
        if (c == 0xAF) quoted = false;
        if (c == '\n') ++line;
        if (quoted || std::isspace(c) || c == 0xAF) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
               static_cast<unsigned char>(text[end]) != 0xAE)
            ++end;
        if (Is_Number(text.substr(i, end - i))) out.push_back({i, end - i, line});
        i = end;
    }
    return out;
}

// The lines of a text, each with its line end.
std::vector<std::string> Split_Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, next - at));
        at = next;
    }
    return lines;
}

// One damaged copy of the text, as a bad copy leaves it: kind 0 flips one
// bit of one byte, 1 deletes a line, 2 doubles a line, 3 swaps two lines.
// `damage` says what was done; `line` is the (first) line concerned.
std::string Damaged_Copy(const std::string& text, int kind, std::mt19937& random, std::string& damage, int& line) {
    auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    if (kind == 0) {
        const std::size_t at = pick(text.size());
        const int bit = static_cast<int>(pick(8));
        std::string out = text;
        out[at] = static_cast<char>(static_cast<unsigned char>(out[at]) ^ (1u << bit));
        line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        char what[80];
        std::snprintf(what, sizeof what, "byte %zu: 0x%02X -> 0x%02X", at, static_cast<unsigned char>(text[at]),
                      static_cast<unsigned char>(out[at]));
        damage = what;
        return out;
    }
    std::vector<std::string> lines = Split_Lines(text);
    const std::size_t a = pick(lines.size());
    line = static_cast<int>(a) + 1;
    if (kind == 1) {
        lines.erase(lines.begin() + static_cast<long>(a));
        damage = "line deleted";
    } else if (kind == 2) {
        lines.insert(lines.begin() + static_cast<long>(a), lines[a]);
        damage = "line doubled";
    } else {
        const std::size_t b = pick(lines.size());
        std::swap(lines[a], lines[b]);
        damage = "swapped with line " + std::to_string(b + 1);
    }
    std::string out;
    for (const std::string& l : lines) out += l;
    return out;
}

bool Contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// A word of the print file that is a number that is not finite.
bool Has_Non_Finite(const std::string& text) {
    static const char* const words[] = {"inf", "nan", "INF", "NAN", "Inf", "NaN"};
    for (const char* w : words) {
        std::size_t at = 0;
        while ((at = text.find(w, at)) != std::string::npos) {
            const auto letter = [&](std::size_t k) {
                return k < text.size() && std::isalpha(static_cast<unsigned char>(text[k]));
            };
            const bool alone = (at == 0 || !letter(at - 1)) && !letter(at + std::strlen(w));
            if (alone) return true;
            at += std::strlen(w);
        }
    }
    return false;
}

// The lines of the run's log that tell of an error of the calculation or of
// a check that could not be made.
std::string Error_Lines(const std::string& log) {
    static const char* const marks[] = {"Fehler", "fehler", "existiert nicht", "unterschritten", "zu schmal",
                                        "nicht bestimmbar", "nicht berechnet", "nicht möglich", "nicht m\x94glich",
                                        "ungültig", "ung\x81ltig"};
    std::string found;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        for (const char* m : marks)
            if (Contains(line, m)) {
                found += line.substr(0, 160) + " | ";
                break;
            }
    return found;
}

const char* const Sections[] = {"Versionsnummer", "globale Daten", "Abschnitte",
                                "Einwirkungen", "Nachweise",     "Einstellungen"};

// What one run left behind.
struct Observation {
    bool finished = false;
    int signal = 0;
    int code = -1;
    bool timed_out = false;
    std::string section;  // the section a read error named
    bool other_application = false;  // refused as a component of another application
    bool print = false, met = false, non_finite = false, stand_in = false;
    std::vector<std::string> errors;
};

bool Has_Number_Word(const std::string& text, const std::string& word) {
    std::size_t at = 0;
    while ((at = text.find(word, at)) != std::string::npos) {
        const bool before = at > 0 && (std::isdigit(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '.');
        const std::size_t end = at + word.size();
        const bool after = end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
        if (!before && !after) return true;
        at = end;
    }
    return false;
}

std::vector<std::string> Lines_Of(const std::string& joined) {
    std::vector<std::string> out;
    std::size_t at = 0, bar;
    while ((bar = joined.find(" | ", at)) != std::string::npos) {
        out.push_back(joined.substr(at, bar - at));
        at = bar + 3;
    }
    return out;
}

Observation Observe(int status, bool timed_out, const fs::path& folder) {
    Observation o;
    o.timed_out = timed_out;
    if (timed_out) return o;
    if (WIFSIGNALED(status)) {
        o.signal = WTERMSIG(status);
        return o;
    }
    o.finished = true;
    o.code = WEXITSTATUS(status);
    const std::string log = Read_File(folder / "run.log");
    for (const char* s : Sections)
        if (o.section.empty() && Contains(log, std::string("Lesefehler [") + s + "]")) o.section = s;
    // A count made smaller leaves text after the file's end: the reader
    // names the byte where it stopped, and the run refuses to save.
    if (o.section.empty() && Contains(log, "nach ihrem Ende weiteren Text")) o.section = "Text nach dem Ende";
    o.other_application = Contains(log, "dieser Lauf hat die Anwendungsnummer");
    const std::string print = Read_File(folder / "beam_VUR.KAV");
    o.print = !print.empty();
    o.met = Contains(print, "Alle Nachweise erf");
    o.non_finite = Has_Non_Finite(print);
    o.stand_in = Has_Number_Word(print, "99.000");
    o.errors = Lines_Of(Error_Lines(log) + Error_Lines(print));
    return o;
}

// The judgement of a run against the run of the undamaged file: messages
// that run gives too are no sign of a damaged value.
Verdict Judge(const Observation& o, const Observation& baseline) {
    if (o.timed_out) return {Outcome::Fault, "no end within the time limit"};
    if (!o.finished) return {Outcome::Fault, "signal " + std::to_string(o.signal)};
    if (o.code == 65) {
        if (!o.section.empty()) return {Outcome::Refused, o.section};
        return {Outcome::Fault, "exit 65 without the section named"};
    }
    // A damaged variant number that names another of the applications.
    if (o.code == 64 && o.other_application) return {Outcome::Refused, "another application"};
    if (o.code != 0) return {Outcome::Fault, "exit " + std::to_string(o.code)};
    if (!o.print) return {Outcome::Fault, "exit 0 without a print list"};
    if (!o.met) return {Outcome::Computed, "no verdict met"};
    if (o.non_finite && !baseline.non_finite) return {Outcome::Fault, "met beside a number that is not finite"};
    if (o.stand_in && !baseline.stand_in) return {Outcome::Fault, "met beside a stand-in u = 99.000"};
    std::string errors;
    for (const std::string& e : o.errors) {
        bool known = false;
        for (const std::string& b : baseline.errors) known = known || b == e;
        if (!known) errors += e + " | ";
    }
    if (!errors.empty()) return {Outcome::Fault, "met beside: " + errors.substr(0, 300)};
    return {Outcome::Computed, "met"};
}

struct Running {
    pid_t pid = -1;
    std::size_t job = 0;
    fs::path folder;
    std::chrono::steady_clock::time_point started;
    bool killed = false;
};

pid_t Start(const Options& o, const Job& job, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder / ".ruda");
    Write_File(folder / "beam-.INP", job.input);
    const std::string script = Read_File(fs::path(o.data) / "scripts" / "report.script");
    Write_File(folder / "run.script", script);
    std::vector<std::string> env = {
        "DATA=" + o.data,
        "EXEC=" + o.data,
        "VUR_PROGRAM_PATH=" + o.data,
        "VUR_PRIVATE_DATA=" + o.data,
        "TEMP=" + folder.string(),
        "RUDA=" + (folder / ".ruda").string(),
        "HOME=" + folder.string(),
        "VUR_APPLICATION=" + std::to_string(job.application),
        "VUR_LOG=" + (folder / "run.log").string(),
        "VUR_SCRIPT=" + (folder / "run.script").string(),
        "PATH=/usr/bin:/bin",
    };
    const std::string component = (folder / "beam").string();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = o.program;
        std::string arg = component;
        char* argv[] = {program.data(), arg.data(), nullptr};
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        setpgid(0, 0);
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    return pid;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--program") o.program = next();
        else if (a == "--data") o.data = next();
        else if (a == "--work") o.work = next();
        else if (a == "--log") o.log = next();
        else if (a == "--jobs") o.jobs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--every") o.every = std::max(1, std::atoi(next().c_str()));
        else if (a == "--offset") o.offset = std::max(0, std::atoi(next().c_str()));
        else if (a == "--timeout") o.timeout = std::max(1, std::atoi(next().c_str()));
        else if (a == "--table") o.table = true;
        else if (a == "--mutations") o.mutations = std::max(0, std::atoi(next().c_str()));
        else if (a == "--seed") o.seed = static_cast<unsigned>(std::strtoul(next().c_str(), nullptr, 10));
        else if (a == "--no-numbers") o.numbers = false;
        else if (a == "--values") {
            o.values.clear();
            std::istringstream in(next());
            std::string v;
            while (std::getline(in, v, ','))
                if (!v.empty()) o.values.push_back(v);
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "unknown option " << a << "\n";
            return false;
        } else {
            const std::size_t colon = a.rfind(':');
            if (colon != std::string::npos && colon + 1 < a.size() &&
                std::isdigit(static_cast<unsigned char>(a[colon + 1])))
                o.components.emplace_back(a.substr(0, colon), std::atoi(a.c_str() + colon + 1));
            else
                o.components.emplace_back(a, 171);
        }
    }
    return !o.program.empty() && !o.data.empty() && !o.components.empty() && (!o.values.empty() || !o.numbers);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: brth_input_sweep --program BRTH --data DATA [--jobs N] [--every K] [--offset I]\n"
                     "       [--values V,...] [--mutations M] [--seed S] [--no-numbers]\n"
                     "       [--timeout S] [--work DIR] [--log FILE] [--table] FOLDER[:APP]...\n";
        return 2;
    }
    o.program = fs::absolute(o.program).string();
    o.data = fs::absolute(o.data).string();
    fs::path work = o.work.empty() ? fs::temp_directory_path() / ("brth-sweep-" + std::to_string(getpid()))
                                   : fs::path(o.work);
    work = fs::absolute(work);
    const bool own_work = o.work.empty();

    std::vector<Job> jobs;
    std::map<std::string, std::size_t> numbers_of;
    for (const auto& [folder, application] : o.components) {
        const std::string text = Read_File(fs::path(folder) / "beam-.INP");
        if (text.empty()) {
            std::cerr << folder << ": no beam-.INP\n";
            return 2;
        }
        const std::vector<Token> tokens = Numbers(text);
        numbers_of[folder] = tokens.size();
        Job baseline;
        baseline.component = folder;
        baseline.application = application;
        baseline.input = text;
        baseline.baseline = true;
        jobs.push_back(std::move(baseline));
        for (std::size_t k = static_cast<std::size_t>(o.offset); o.numbers && k < tokens.size();
             k += static_cast<std::size_t>(o.every))
            for (const std::string& v : o.values) {
                Job j;
                j.component = folder;
                j.application = application;
                j.token = tokens[k];
                j.original = text.substr(tokens[k].at, tokens[k].size);
                j.value = v;
                j.input = text.substr(0, tokens[k].at) + v + text.substr(tokens[k].at + tokens[k].size);
                jobs.push_back(std::move(j));
            }
        // The damaged copies of each file are drawn from the seed alone.
        std::mt19937 random(o.seed);
        for (int m = 0; m < o.mutations; ++m) {
            Job j;
            j.component = folder;
            j.application = application;
            j.input = Damaged_Copy(text, m % 4, random, j.damage, j.token.line);
            jobs.push_back(std::move(j));
        }
    }

    std::vector<Observation> observed(jobs.size());
    std::vector<Running> running;
    std::size_t next = 0;
    const auto begin = std::chrono::steady_clock::now();
    int slot = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < o.jobs) {
            Running r;
            r.job = next;
            r.folder = work / ("run" + std::to_string(slot++ % (o.jobs * 2)));
            // A folder still in use by a running job is not reused.
            for (const Running& other : running)
                if (other.folder == r.folder) r.folder = work / ("run" + std::to_string(slot++ % (o.jobs * 2)));
            r.pid = Start(o, jobs[next], r.folder);
            r.started = std::chrono::steady_clock::now();
            running.push_back(r);
            ++next;
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, WNOHANG);
        if (done > 0) {
            for (std::size_t i = 0; i < running.size(); ++i)
                if (running[i].pid == done) {
                    observed[running[i].job] = Observe(status, running[i].killed, running[i].folder);
                    running.erase(running.begin() + static_cast<long>(i));
                    break;
                }
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        for (Running& r : running)
            if (!r.killed && now - r.started > std::chrono::seconds(o.timeout)) {
                kill(-r.pid, SIGKILL);
                kill(r.pid, SIGKILL);
                r.killed = true;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    std::ofstream log_file;
    if (!o.log.empty()) log_file.open(o.log, std::ios::binary);
    struct Counts {
        int refused = 0, computed = 0, met = 0, faults = 0;
    };
    std::map<std::string, Counts> per_component;
    int faults = 0;
    std::map<std::string, std::size_t> baseline_of;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (jobs[i].baseline) baseline_of[jobs[i].component] = i;
    std::size_t runs = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& j = jobs[i];
        const Observation& base = observed[baseline_of[j.component]];
        if (j.baseline) {
            // The undamaged file must read and compute, or nothing is judged.
            if (!base.finished || base.code != 0 || !base.print) {
                std::cout << j.component << ": the undamaged file does not run (exit " << base.code << ")\n";
                ++faults;
            }
            continue;
        }
        ++runs;
        const Verdict v = Judge(observed[i], base);
        // Damaged copies have their own row below the numbers of their file.
        Counts& c = per_component[j.damage.empty() ? j.component : j.component + " (damaged copies)"];
        const char* name = v.outcome == Outcome::Refused ? "refused" : v.outcome == Outcome::Computed ? "computed" : "FAULT";
        if (v.outcome == Outcome::Refused) ++c.refused;
        if (v.outcome == Outcome::Computed) ++c.computed, c.met += v.detail == "met";
        if (v.outcome == Outcome::Fault) ++c.faults, ++faults;
        std::ostringstream line;
        line << j.component << "\tline " << j.token.line << "\t"
             << (j.damage.empty() ? j.original + " -> " + j.value : j.damage) << "\t" << name << "\t" << v.detail
             << "\n";
        if (log_file) log_file << line.str();
        if (v.outcome == Outcome::Fault) std::cout << line.str();
    }
    if (o.table) {
        std::cout << "| component | numbers | runs | refused | computed | of these met | faults |\n"
                     "|---|--:|--:|--:|--:|--:|--:|\n";
        for (const auto& [component, c] : per_component)
            std::cout << "| " << component << " | "
                      << (numbers_of.count(component) ? std::to_string(numbers_of[component]) : std::string("-"))
                      << " | "
                      << c.refused + c.computed + c.faults << " | " << c.refused << " | " << c.computed << " | "
                      << c.met << " | " << c.faults << " |\n";
    }
    std::cout << runs << " runs in " << static_cast<int>(seconds + 0.5) << " s, " << faults << " faults\n";
    if (own_work) fs::remove_all(work);
    return faults == 0 ? 0 : 1;
}
