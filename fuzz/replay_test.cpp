// Every input the fuzz targets were seeded with or ever broke on, replayed on
// each test run, so a fault found once stays found.
#include "fuzz/fuzz_targets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct Target {
    const char* name;
    void (*run)(const uint8_t*, size_t);
};

class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryKeptInputHoldsTheProperties)
{
    const Target target = GetParam();
    int replayed = 0;
    for (const QString& folder : {QStringLiteral(WOLKE_FUZZ_DIR "/corpus/"), QStringLiteral(WOLKE_FUZZ_DIR "/crashes/")}) {
        const QDir dir(folder + QLatin1String(target.name));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = f.readAll();
            SCOPED_TRACE(name.toStdString());
            target.run(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no seed inputs for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         ::testing::Values(Target{"poll", fuzzPoll}, Target{"settings", fuzzSettingsFile},
                                           Target{"comma_text", fuzzCommaText}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
