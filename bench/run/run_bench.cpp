// The whole search run, headless, against GNU grep -rn and ripgrep on one thread (when it is
// installed) over the same generated tree; and the same walk and scans without the window,
// which shows what message pumping and the status line's repaint cost.
#include <QApplication>
#include <QElapsedTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dirsearch/DirWalk.h"
#include "grep/GrepEngine.h"
#include "grep/GrepForms.h"
#include "grep/GrepWin.h"
#include "platform/app/Application.h"
#include "platform/outline/OutlineNodes.h"

namespace {

// Deterministic source-like text: the same tree on every machine.
class Corpus {
public:
    explicit Corpus(unsigned seed) : state_(seed) {}
    std::string File(std::size_t bytes) {
        static const char* words[] = {
            "int", "return", "static", "const", "char", "if", "else", "for", "while", "struct",
            "buffer", "length", "count", "index", "value", "result", "node", "list", "table",
            "stack_add", "list_add", "queue_push", "mutex_lock", "mutex_unlock", "error", "size",
            "= 0;", "+= 1;", "(void)", "{", "}", "/* note */", "// todo", "NULL", "0x1f", "42"};
        std::string text;
        while (text.size() < bytes) {
            const int indent = static_cast<int>(Next() % 4);
            text.append(static_cast<std::size_t>(indent) * 4, ' ');
            const int count = 3 + static_cast<int>(Next() % 9);
            for (int w = 0; w < count; ++w) {
                if (w) text += ' ';
                text += words[Next() % (sizeof words / sizeof *words)];
            }
            if (Next() % 97 == 0) text += " " + std::to_string(Next() % 1000);
            text += '\n';
        }
        return text;
    }

private:
    unsigned Next() { return state_ = state_ * 1103515245u + 12345u, (state_ >> 8) & 0xFFFFFF; }
    unsigned state_;
};

// The generated tree, under RUN_BENCH_ROOT (default /tmp/orv-run-bench), made once.
std::string MakeTree(int files, std::size_t fileBytes) {
    const char* where = std::getenv("RUN_BENCH_ROOT");
    std::string root = where && *where ? where : "/tmp/orv-run-bench";
    const std::string marker = root + "/.complete-" + std::to_string(files) + "-" + std::to_string(fileBytes);
    if (access(marker.c_str(), F_OK) == 0) return root;
    std::system(("rm -rf '" + root + "'").c_str());
    mkdir(root.c_str(), 0755);
    Corpus corpus(7);
    for (int i = 0; i < files; ++i) {
        const std::string dir = root + "/d" + std::to_string(i / 100);
        if (i % 100 == 0) mkdir(dir.c_str(), 0755);
        std::ofstream(dir + "/f" + std::to_string(i) + ".c", std::ios::binary) << corpus.File(fileBytes);
    }
    std::ofstream(marker) << "";
    return root;
}

// One run of a command line tool over the tree; its output goes through a pipe, as a
// terminal or a pager would take it.
double ToolSeconds(const std::string& tool, const std::string& options, const std::string& expression,
                   const std::string& root) {
    const std::string command = tool + " " + options + " -e '" + expression + "' '" + root + "' | cat >/dev/null";
    QElapsedTimer timer;
    timer.start();
    if (std::system(command.c_str()) == -1) return -1;
    return timer.nsecsElapsed() / 1e9;
}

double GrepSeconds(const std::string& options, const std::string& expression, const std::string& root) {
    return ToolSeconds("grep -rn", options, expression, root);
}

// ripgrep on one thread, ignore files not honoured (hidden files stay skipped, as here).
double RipgrepSeconds(const std::string& options, const std::string& expression, const std::string& root) {
    return ToolSeconds("rg -j1 -u -n", options, expression, root);
}

bool HaveRipgrep() { return std::system("command -v rg >/dev/null 2>&1") == 0; }

double WindowSeconds(TGrepForm& form, const std::string& expression, bool matchCase, const std::string& root) {
    form.DirectoryListBox1->SetDirectory(root);
    form.ExpressionEdit1->setText(QString::fromStdString(expression));
    form.CaseCheckBox->setChecked(matchCase);
    form.RecurseCheckBox->setChecked(true);
    form.FilterEdit->setText(QStringLiteral("*.*"));
    QElapsedTimer timer;
    timer.start();
    form.SearchBtnClick();
    return timer.nsecsElapsed() / 1e9;
}

// The same walk and scans into a bare tree model: no pumping, no status line.
double BareSeconds(const std::string& expression, bool matchCase, const std::string& root) {
    orv::TOutlineNodes nodes;
    QElapsedTimer timer;
    timer.start();
    TGrepEngine engine(expression, matchCase);
    orv::WalkDirectory(root, "*.*", true, [](const std::string&, const orv::TSearchRec&) { return true; },
                       [&](const std::string& path, const orv::TSearchRec& rec) {
                           engine.ScanFileAt(rec.DirectoryFd(), rec.Name, path, nodes);
                           return true;
                       });
    return timer.nsecsElapsed() / 1e9;
}

// The two per-file costs of the window alone, in microseconds per file.
void PerFileCosts(TGrepForm& form) {
    constexpr int kCalls = 20000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCalls; ++i) orv::TApplication::ProcessMessages();
    const double pump = timer.nsecsElapsed() / 1e3 / kCalls;
    timer.restart();
    for (int i = 0; i < kCalls; ++i) {
        form.StatLine->SetSectionText(0, QStringLiteral("Searching : /tmp/some/file/%1.c").arg(i));
        form.StatLine->repaint();
    }
    const double repaint = timer.nsecsElapsed() / 1e3 / kCalls;
    std::printf("per file: message pumping %.1f us, status text with immediate repaint %.1f us\n", pump, repaint);
}

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 40000;
    const std::size_t fileBytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 7500;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string config = "/tmp/orv-run-bench-config";
    mkdir(config.c_str(), 0700);
    std::ofstream(config + "/OrvGrep.ini") << "[Product]\nName=Orv Windows Grep\n";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    // RUN_BENCH_TREE: an existing tree (real source, say) instead of the generated one.
    const char* given = std::getenv("RUN_BENCH_TREE");
    std::string root;
    if (given && *given) {
        root = given;
        std::printf("tree: %s\n", given);
    } else {
        std::printf("tree: %d files of %zu bytes (%.0f MB)\n", files, fileBytes, files * double(fileBytes) / 1e6);
        root = MakeTree(files, fileBytes);
    }
    const bool ripgrep = HaveRipgrep();
    if (!ripgrep) std::printf("rg not installed: its columns stay empty\n");

    orv::TApplication application(argc, argv);
    TGrepForms forms;
    TGrepForm& form = forms.Main();
    form.show();
    orv::TApplication::ProcessMessages();

    PerFileCosts(form);
    GrepSeconds("-F", "warm", root);  // the page cache, for every side
    struct Case {
        const char* name;
        std::string expression;
        bool matchCase;
        std::string grepOptions, ripgrepOptions;
    };
    const Case cases[] = {
        {"literal, case matched", "mutex_lock", true, "-F", "-F"},
        {"literal, case folded", "mutex_lock", false, "-F -i", "-F -i"},
        {"st[a-z]+_add[a-z]*\\(", "st[a-z]+_add[a-z]*\\(", true, "-E", ""},
        {"[0-9][0-9][0-9]", "[0-9][0-9][0-9]", true, "-E", ""},
        {"a literal found nowhere", "qzx_nowhere_at_all", true, "-F", "-F"},
    };
    std::printf("%-24s %7s %7s %7s %7s %8s %7s %9s %8s  %s\n", "case", "run s", "bare s", "grep s", "rg s",
                "run/grep", "run/rg", "run/best", "gui cost", "end text");
    const char* only = std::getenv("RUN_BENCH_CASE");  // a part of a case's name: that case alone
    for (const auto& c : cases) {
        if (only && *only && !std::strstr(c.name, only)) continue;
        // Best of three, the sides taking turns: a shared machine's noise only ever adds time.
        double bare = 1e9, run = 1e9, grep = 1e9, rg = 1e9;
        for (int round = 0; round < 3; ++round) {
            bare = std::min(bare, BareSeconds(c.expression, c.matchCase, root));
            run = std::min(run, WindowSeconds(form, c.expression, c.matchCase, root));
            grep = std::min(grep, GrepSeconds(c.grepOptions, c.expression, root));
            if (ripgrep) rg = std::min(rg, RipgrepSeconds(c.ripgrepOptions, c.expression, root));
        }
        const double best = ripgrep ? std::min(grep, rg) : grep;
        if (ripgrep)
            std::printf("%-24s %7.3f %7.3f %7.3f %7.3f %8.2f %7.2f %9.2f %7.0f%%  %s\n", c.name, run, bare, grep, rg,
                        run / grep, run / rg, run / best, 100.0 * (run - bare) / run,
                        form.StatLine->SectionText(0).toUtf8().constData());
        else
            std::printf("%-24s %7.3f %7.3f %7.3f %7s %8.2f %7s %9.2f %7.0f%%  %s\n", c.name, run, bare, grep, "-",
                        run / grep, "-", run / best, 100.0 * (run - bare) / run,
                        form.StatLine->SectionText(0).toUtf8().constData());
        std::fflush(stdout);
    }
    return 0;
}
