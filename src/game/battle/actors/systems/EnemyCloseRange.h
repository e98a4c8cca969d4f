#pragma once
// The close-range rule that the bite and the self-destruct share: the enemy's timer runs on every
// update, in range or not, and the action is due once the timer is above the interval while the player
// is within range; being due starts the timer over.
class EnemyCloseRange {
public:
    static bool isDue(double& elapsed, double time, double interval, double dist2, double range2) {
        elapsed += time;
        if (elapsed > interval && dist2 <= range2) {
            elapsed = 0;
            return true;
        }
        return false;
    }
};
