/*
 * Turns load failures into a growing wait, and keeps a handle on the jobs a controller starts so
 * that its destructor can end them.
 */
#include "app/ads/ad_controller_base.h"

#include <algorithm>
#include <cmath>

namespace Larkspur {

AdControllerBase::AdControllerBase(const AdServices& adServices, std::string key)
    : services(adServices), adsKey(std::move(key)) {}

AdControllerBase::~AdControllerBase() {
    for (auto& job : startedJobs) {
        job.Kill();
    }
}

double AdControllerBase::BackoffAfterFailure() {
    retryAttempt += 1;
    // The count is raised first, so the first failure gives 2 and the seventh, min(6, 7) = 6,
    // gives 64.
    return std::pow(2.0, std::min(6, retryAttempt));
}

Engine::Job AdControllerBase::StartJob(Engine::Routine routine, std::string name) {
    // Ended jobs leave the list here, so it does not grow with each load.
    std::erase_if(startedJobs, [](const Engine::Job& job) { return !job.IsRunning(); });
    Engine::Job job = services.owner.StartJob(std::move(routine), std::move(name));
    startedJobs.push_back(job);
    return job;
}

void AdControllerBase::StoreLoadJob(Engine::Routine routine, std::string name) {
    if (loadAdJob) {
        loadAdJob.Kill();
    }
    loadAdJob = StartJob(std::move(routine), std::move(name));
}

}  // namespace Larkspur
