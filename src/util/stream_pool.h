// A data-parallel map whose inputs arrive while it runs: the thread that
// made the pool adds them as it finds them (a directory walk) and the
// workers start on them at once, instead of waiting for the last one.
// Results are stored by the position of their input, so they come out in
// the order added whatever the schedule.
//
// Among the inputs waiting, the heaviest goes first: a large file started
// last would leave every other thread idle while it is parsed. Weighing (a
// file's size) is asked on the workers too, ahead of the work, which costs
// far less than the work itself, so the waiting inputs are weighed soon
// after they arrive. With one thread nothing is weighed: the order then
// changes nothing.
//
// Results are written straight into the list finish() returns once the
// number of inputs is known there; only those done before (while the
// producer still adds) wait in a place of their own, so that the results
// of a large run never take their room twice over. `Out` is therefore
// default-constructible.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <utility>
#include <vector>

namespace ordwell {

template <typename In, typename Out, typename Weigh, typename Work>
class StreamPool {
 public:
  // Starts `threads - 1` workers; the calling thread joins them in finish().
  StreamPool(unsigned threads, Weigh weigh, Work work)
      : weighing_(threads > 1), weigh_(std::move(weigh)), work_(std::move(work)) {
    for (unsigned t = 1; t < threads; ++t) helpers_.emplace_back([this] { help(); });
  }

  StreamPool(const StreamPool&) = delete;
  StreamPool& operator=(const StreamPool&) = delete;

  // Without finish() (the inputs' producer failed), what is still waiting
  // is dropped.
  ~StreamPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
  }

  // Only from the thread that made the pool, and before finish().
  void add(In input) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(Item{std::move(input), nullptr});
    }
    wake_.notify_one();
  }

  // Works along on the calling thread until every input is done, and gives
  // the results in the order their inputs were added.
  std::vector<Out> finish() {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
      results_.resize(items_.size());
    }
    wake_.notify_all();
    help();
    for (std::thread& helper : helpers_) helper.join();
    helpers_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].early) results_[i] = std::move(*items_[i].early);
    }
    items_.clear();
    return std::move(results_);
  }

 private:
  struct Item {
    In input;
    // The result of an item done before finish(); null otherwise.
    std::unique_ptr<Out> early;
  };
  // Inputs weighed in one turn, so that a turn takes the lock twice
  // whatever its length.
  static constexpr std::size_t kWeighTurn = 64;

  // Items are reached through pointers taken under the lock: the deque's
  // own index changes as items are added, the items themselves stay.
  void help() {
    std::vector<std::pair<std::uint64_t, std::size_t>> weighed;
    std::unique_lock lock(mutex_);
    for (;;) {
      if (stopping_) return;
      if (weighing_ && next_unweighed_ < items_.size()) {
        std::size_t first = next_unweighed_;
        next_unweighed_ = std::min(items_.size(), first + kWeighTurn);
        std::vector<Item*> turn;
        for (std::size_t i = first; i < next_unweighed_; ++i) turn.push_back(&items_[i]);
        being_weighed_ += turn.size();
        lock.unlock();
        // Heaviest first, then in the order added.
        for (std::size_t i = 0; i < turn.size(); ++i) {
          weighed.emplace_back(weigh_(turn[i]->input), ~(first + i));
        }
        lock.lock();
        for (const auto& entry : weighed) waiting_.push(entry);
        weighed.clear();
        being_weighed_ -= turn.size();
        wake_.notify_all();
        continue;
      }
      std::size_t position = 0;
      if (!waiting_.empty()) {
        position = ~waiting_.top().second;
        waiting_.pop();
      } else if (!weighing_ && next_unweighed_ < items_.size()) {
        position = next_unweighed_++;
      } else if (closed_ && being_weighed_ == 0) {
        return;
      } else {
        wake_.wait(lock);
        continue;
      }
      Item* item = &items_[position];
      // Once closed, the list of results is made and stays where it is.
      Out* slot = closed_ ? &results_[position] : nullptr;
      lock.unlock();
      if (slot) {
        *slot = work_(item->input);
      } else {
        item->early = std::make_unique<Out>(work_(item->input));
      }
      // Done with: what it holds goes back now, not when the pool finishes.
      item->input = In();
      lock.lock();
    }
  }

  // Set once, before any worker starts.
  const bool weighing_;
  Weigh weigh_;
  Work work_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Item> items_;
  // Made, one per item, when finish() closes the pool.
  std::vector<Out> results_;
  // Items before it are weighed, or on one thread taken.
  std::size_t next_unweighed_ = 0;
  // Taken out to be weighed, not yet waiting.
  std::size_t being_weighed_ = 0;
  // Weighed and not yet taken: the weight and the complement of the
  // position, so that of two equals the earlier one is on top.
  std::priority_queue<std::pair<std::uint64_t, std::size_t>> waiting_;
  bool closed_ = false;
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace ordwell
