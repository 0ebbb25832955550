#include "cli/ProjectLoader.h"

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/Version.h"

bool LoadProject(Lettrix& font, const std::string& path, Feedback& feedback) {
    InputFile probe;
    if (!probe.Open(path)) {
        feedback.Error(Version::AppTitle(),
                       AppError::FromErrno(probe.Errno(), "Lettrix.Load", path).Message());
        return false;
    }
    return font.Load(path, feedback);
}
