#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/hdr_framebuffer.h"
#include "app/picture_target.h"
#include "effects/bloom.h"
#include "effects/screen_quad.h"
#include "effects/shadow_map.h"
#include "support/gl_context.h"

namespace {

std::string saidOf(const std::function<void()>& work)
{
    testing::internal::CaptureStderr();
    work();
    return testing::internal::GetCapturedStderr();
}

// Each target the frame draws into is checked where it is made and where it
// is given a new size: made complete, it says nothing; given no size, which
// no attachment can have, each of its framebuffers is named in a line with
// the GL's status.
TEST(FramebufferCheck, ATargetThatCannotBeCompleteIsNamedWithTheGlsStatus)
{
    GlContext context;
    ASSERT_TRUE(context.ok());
    ScreenQuad quad;
    HdrFramebuffer hdr;
    Bloom bloom(&quad);
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> sizeToNothing;
        std::vector<std::string> framebuffers;
    };
    const Case cases[] = {
        {"the scene pass's targets", [&] { hdr = createHdrFramebuffer(); }, [&] { resizeHdrFramebuffer(hdr, 0, 0); },
         {"hdr framebuffer"}},
        {"the bloom's targets", [&] { bloom.createTargets(); }, [&] { bloom.resizeTargets(0, 0); },
         {"bloom framebuffer 0", "bloom framebuffer 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saidOf(c.make), "");
        std::string lines;
        for (const std::string& framebuffer : c.framebuffers)
            lines += "The framebuffer \"" + framebuffer +
                     "\" is not complete (GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT): what is drawn into it is lost\n";
        EXPECT_EQ(saidOf(c.sizeToNothing), lines);
    }
    // The targets that keep their size (the picture's is at least a pixel
    // each way), made complete.
    EXPECT_EQ(saidOf([] {
                  const ShadowMap shadowMap(glm::vec3(0.0f, 3.0f, 1.0f), glm::vec3(0.0f), 1.0f, 7.5f);
                  PictureTarget picture(64, 48);
                  picture.fit(0, 0, {64, 48});
              }),
              "");
    EXPECT_TRUE(context.errors().empty());
}

} // namespace
