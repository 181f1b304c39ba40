// threshold_versus_r MEASURE_THRESHOLD RSCRIPT [RUNS]: 200 simulated sets, timed three ways beside
// R's glm on the same counts in the same run:
//   - the whole measure-threshold process (fit, 2,000 bootstrap replicates, halves, trend, report)
//     against an Rscript process that runs one glm;
//   - inside the process, our fit alone and the whole analysis against one glm inside R.
// Also prints both fits (no guess, no lapse, as glm has it), which must agree.

#include "analysis/analysis.h"
#include "analysis/concat.h"
#include "analysis/number_format.h"
#include "analysis/parser.h"
#include "analysis/random.h"
#include "analysis/reading.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kSets = 200;

// A participant with threshold 30, sigma 6, guess 0.01 and lapse 0.02, sets as the window copies them.
std::string simulatedSets() {
    analysis::Random random(2024);
    const analysis::Parameters truth{30, 6, 0.01, 0.02};
    std::string text;
    for (int s = 0; s < kSets; ++s) {
        text += s % 10 == 0 ? analysis::concat("P01 block ", std::to_string(s / 10 + 1), "\n") : "";
        text += "\t00\t05\t10\t15\t20\t25\t30\t35\t40\t45\t50\t55\t60\n反応";
        for (int k = 0; k < 13; ++k) {
            text += random.uniform() < analysis::psi(analysis::Sigmoid::Normal, truth, 5.0 * k) ? "\tY" : "\tN";
        }
        text += "\n\n";
    }
    return text;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Seconds from spawn to exit, standard output and error to /dev/null.
double timeProcess(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "threshold_versus_r: cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "threshold_versus_r: %s failed\n", argv[0]);
        std::exit(1);
    }
    return seconds;
}

std::string output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

template <class F>
double timeInProcess(int runs, F&& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return median(times);
}

void row(const char* what, double ours, double r) {
    std::printf("ROW\t%s\t%.2f ms\t%.2f ms\t%.3f\n", what, ours * 1e3, r * 1e3, ours / r);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: threshold_versus_r MEASURE_THRESHOLD RSCRIPT [RUNS]\n", stderr);
        return 2;
    }
    const std::string tool = argv[1];
    const std::string rscript = argv[2];
    const int runs = argc > 3 ? std::max(3, std::atoi(argv[3])) : 15;

    const fs::path folder = fs::temp_directory_path() / "threshold_versus_r";
    fs::create_directories(folder);
    const std::string setsFile = (folder / "sets.txt").string();
    const std::string countsFile = (folder / "counts.txt").string();
    const std::string sets = simulatedSets();
    std::ofstream(setsFile, std::ios::binary) << sets;
    const analysis::Parsed parsed = analysis::parseText(sets);
    if (!parsed.ok()) {
        std::fputs("threshold_versus_r: the simulated sets do not parse\n", stderr);
        return 1;
    }
    {
        std::ofstream counts(countsFile);
        counts << "level yes total\n";
        for (const analysis::LevelCount& c : parsed.data.counts) {
            counts << analysis::shortest(c.level) << " " << c.yes << " " << c.trials << "\n";
        }
    }
    const std::string glm = analysis::concat("d <- read.table('", countsFile,
                                             "', header = TRUE); m <- glm(cbind(yes, total - yes) ~ level, "
                                             "family = binomial(probit), data = d)");

    // Processes, in turn, so both see the same load.
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(timeProcess({tool, setsFile}));
        theirs.push_back(timeProcess({rscript, "-e", analysis::concat(glm, "; print(coef(m))")}));
    }

    // Inside the processes: R times its own glm over repetitions.
    const std::string rTimes = output(analysis::concat(
        rscript, " -e \"", glm, "; n <- 200; t <- system.time(for (i in 1:n) m <- glm(cbind(yes, total - yes) ~ level, "
        "family = binomial(probit), data = d))[['elapsed']] / n; c <- coef(m); "
        "cat(sprintf('%.9f %.6f %.6f %.6f', t, -c[1] / c[2], 1 / c[2], deviance(m)))\""));
    double rFit = 0, rAlpha = 0, rSigma = 0, rDeviance = 0;
    if (std::sscanf(rTimes.c_str(), "%lf %lf %lf %lf", &rFit, &rAlpha, &rSigma, &rDeviance) != 4) {
        std::fprintf(stderr, "threshold_versus_r: R said %s\n", rTimes.c_str());
        return 1;
    }
    analysis::Model glmModel;
    glmModel.guess = {false, 0, 0.05};
    glmModel.lapse = {false, 0, 0.05};
    const std::vector<analysis::LevelCount> answered = analysis::answeredLevels(parsed.data.counts);
    analysis::Reading reading;
    const double fit = timeInProcess(runs * 20, [&] { reading = analysis::readThreshold(glmModel, answered); });
    const double whole = timeInProcess(runs, [&] { (void)analysis::analyse(parsed.data, analysis::AnalysisOptions{}); });

    std::printf("%d sets, %d trials; %d runs each, medians\n", kSets, parsed.data.totalTrials(), runs);
    std::printf("fit without guess and lapse: ours alpha %.6f sigma %.6f deviance %.6f\n", reading.fit->parameters.alpha,
                reading.fit->parameters.sigma, reading.fit->deviance);
    std::printf("                             glm  alpha %.6f sigma %.6f deviance %.6f\n", rAlpha, rSigma, rDeviance);
    row("whole measure-threshold run (fit, 2,000 replicates, report) vs Rscript with one glm", median(ours), median(theirs));
    row("in-process: our fit vs one glm inside R", fit, rFit);
    row("in-process: our whole analysis vs one glm inside R", whole, rFit);
    fs::remove_all(folder);
    return 0;
}
