# The R figures that accuracy_test.cpp holds for the criterion, the AIC, the difference of two
# groups and the carry-over. Run once from the top of the work tree, with Debian 12's R:
#   apt-get install -y --no-install-recommends r-base-core r-cran-mass
#   Rscript tests/analysis/reference_fits.R
# (R 4.2.2, MASS 7.3-58.2). R is needed for nothing else; the test holds what this printed.
library(MASS)
sixths <- 0.25 + (0:9) / 6  # datasets A, B and D: 10 trials at each level
A <- c(0, 2, 2, 3, 7, 7, 8, 8, 9, 10)
B <- c(1, 1, 4, 6, 5, 6, 7, 9, 7, 10)
D <- c(0, 0, 1, 1, 2, 4, 6, 7, 9, 10)
Clevels <- 60 * (0:7)       # dataset C: 20 trials at each level
C <- c(0, 0, 4, 18, 20, 20, 19, 20)
fit <- function(x, y, n, link) glm(cbind(y, n - y) ~ x, family = binomial(link = link))
show <- function(...) cat(..., "\n")
digits <- function(v) format(v, digits = 10)

show("== criterion: MASS::dose.p")
print(dose.p(fit(Clevels, C, 20, "probit"), p = c(0.25, 0.75, 0.9)))
print(dose.p(fit(sixths, A, 10, "logit"), p = c(0.1, 0.75)))

show("== AIC")
for (d in list(list("A", A), list("B", B), list("D", D))) for (link in c("probit", "logit"))
  show(d[[1]], link, digits(AIC(fit(sixths, d[[2]], 10, link))))
for (link in c("probit", "logit")) show("C", link, digits(AIC(fit(Clevels, C, 20, link))))

show("== groups: the second group's threshold less the first's, each fitted alone")
threshold <- function(m) unname(-coef(m)[1] / coef(m)[2])
for (pair in list(list("B", B, "probit"), list("D", D, "probit"), list("D", D, "logit"))) {
  link <- pair[[3]]
  show(pair[[1]], "- A,", link, digits(threshold(fit(sixths, pair[[2]], 10, link)) - threshold(fit(sixths, A, 10, link))))
}

show("== carry-over: the previous picture's level as a term, docs/threshold-example-record.txt")
lines <- readLines("docs/threshold-example-record.txt", encoding = "UTF-8")
levels <- 5 * (0:12)
trials <- data.frame()
for (i in which(startsWith(lines, "反応\t"))) {
  answers <- strsplit(lines[i], "\t")[[1]][-1]
  positions <- as.integer(strsplit(lines[i + 1], "\t")[[1]][-1])  # the row 提示順 below it
  shown <- order(positions)                                       # level indices in the order shown
  for (p in 2:13) {
    k <- shown[p]
    if (answers[k] %in% c("Y", "N")) {
      trials <- rbind(trials, data.frame(x = levels[k], prev = levels[shown[p - 1]], y = as.integer(answers[k] == "Y")))
    }
  }
}
without <- glm(y ~ x, family = binomial("probit"), data = trials)
with <- glm(y ~ x + prev, family = binomial("probit"), data = trials)
test <- anova(without, with, test = "Chisq")
show("trials", nrow(trials), "shift per level", digits(unname(-coef(with)["prev"] / coef(with)["x"])),
     "chi-square", digits(test$Deviance[2]), "p", digits(test$`Pr(>Chi)`[2]))
