#pragma once

#include <string>

#include <gtest/gtest.h>

#include "app/scene.h"
#include "app/window.h"

// The program's scene on its own window, made as the program makes it from
// the data in `dataDir` ("" for the working directory, the repository root),
// and torn down as the program does: the models while the context exists.
class SceneOnAWindow : public testing::Test {
protected:
    void makeScene(const std::string& dataDir = "")
    {
        window = createWindow();
        ASSERT_NE(window, nullptr);
        scene = new Scene(dataDir);
    }

    void SetUp() override { makeScene(); }

    void TearDown() override
    {
        if (scene != nullptr) {
            scene->models.deleteAll();
            glfwTerminate();
            delete scene;
        }
    }

    GLFWwindow* window = nullptr;
    Scene* scene = nullptr;
};
